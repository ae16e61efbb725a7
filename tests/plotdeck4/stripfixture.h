#ifndef STRIPFIXTURE_H
#define STRIPFIXTURE_H

// A shown OnlineStrip sized so that each visible column is `columnWidth`
// pixels wide (x2 - x1 = columnWidth - 1) with `rows` data rows, feeding it
// from sample buffers of its own, and reading its columns pixel by pixel.
// Colours are the defaults: black background, yellow texts and separators,
// white data.

#include "plotdeck4/onlinestrip.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVector>
#include <initializer_list>

struct StripFixture
{
    OnlineStrip w;
    QVector<QVector<int>> buffers;

    StripFixture(int signalCount, int columnWidth, int rows, int frameWidth = 0)
    {
        if (frameWidth > 0) {
            w.setFrameStyle(QFrame::Box | QFrame::Plain);
            w.setLineWidth(frameWidth);
        }
        w.setSignalCount(signalCount);
        // Small strips show edge cases with few samples.
        w.setMinimumSize(1, 1);
        buffers.resize(signalCount);
        for (int i = 0; i < signalCount; ++i) {
            buffers[i].resize(100000);
            w.setSignalBuffer(i, buffers[i].data());
            w.setSignalAmp(i, 1000);
        }
        w.resize(600, 400);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qWarning("StripFixture: window not exposed");
        QApplication::processEvents();
        fit(columnWidth, rows);
    }

    // Resizes so that the columns and rows have the sizes asked for; the
    // time column keeps its width.
    void fit(int columnWidth, int rows)
    {
        const int shown = w.signalShowCount();
        const int c = firstShownHeader().width();
        const int headerHeight = firstShownHeader().bottom() + 2;
        const int frame = w.frameWidth();
        w.resize(w.width() + shown * (columnWidth - c), headerHeight + 1 + rows + 2 * frame);
        QApplication::processEvents();
    }

    QRect firstShownHeader() const
    {
        for (int i = 0; i < w.signalCount(); ++i)
            if (w.signalShow(i))
                return w.signalHeaderRect(i);
        return QRect();
    }

    // The data column of a visible signal in widget coordinates.
    QRect column(int sig) const
    {
        const QRect h = w.signalHeaderRect(sig).translated(w.contentsRect().topLeft());
        return QRect(QPoint(h.left(), h.bottom() + 3), QPoint(h.right(), w.contentsRect().bottom()));
    }

    int rows() const { return column(w.signalCount() > 0 ? firstShown() : 0).height(); }

    int firstShown() const
    {
        for (int i = 0; i < w.signalCount(); ++i)
            if (w.signalShow(i))
                return i;
        return -1;
    }

    // The same samples for every signal.
    void feed(std::initializer_list<int> values) { feed(QVector<int>(values)); }

    void feed(const QVector<int> &values)
    {
        for (QVector<int> &b : buffers)
            std::copy(values.begin(), values.end(), b.begin());
        w.updateData(values.size());
    }

    QImage image() { return w.grab().toImage(); }

    // Positions, relative to the column's left edge, of the pixels of one
    // data row that are not background.
    QVector<int> ink(const QImage &img, int sig, int row) const
    {
        const QRect c = column(sig);
        QVector<int> xs;
        for (int x = c.left(); x <= c.right(); ++x)
            if (img.pixelColor(x, c.top() + row) != QColor(Qt::black))
                xs.append(x - c.left());
        return xs;
    }

    // The same for pixels in the full data colour.
    QVector<int> data(const QImage &img, int sig, int row) const
    {
        const QRect c = column(sig);
        QVector<int> xs;
        for (int x = c.left(); x <= c.right(); ++x)
            if (img.pixelColor(x, c.top() + row) == QColor(Qt::white))
                xs.append(x - c.left());
        return xs;
    }
};

namespace QTest {
// Failed comparisons of pixel positions show them.
template<> inline char *toString(const QVector<int> &xs)
{
    QStringList parts;
    for (int x : xs)
        parts << QString::number(x);
    return qstrdup(qPrintable("{" + parts.join(", ") + "}"));
}
} // namespace QTest

#endif // STRIPFIXTURE_H

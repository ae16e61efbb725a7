#include "mouseinput.h"
#include "plotdeck4/onlinestrip.h"
#include "stripfixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <atomic>

// A client feeding the strip chart from a worker thread while the widget's
// thread paints, resizes, pauses and asks for pointer positions.

namespace {

// Counts paint events and remembers whether any arrived off the widget's thread.
class PaintWatch : public QObject
{
public:
    std::atomic<int> paints{0};
    std::atomic<bool> foreignThread{false};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (QThread::currentThread() != watched->thread())
                foreignThread = true;
        }
        return false;
    }
};

// Writes `batches` batches of `batchSize` samples into every buffer and
// announces each with updateData, as an acquisition thread would.
class Feeder : public QThread
{
public:
    Feeder(StripFixture &f, int batches, int batchSize)
        : m_f(f)
        , m_batches(batches)
        , m_batchSize(batchSize)
    {
    }

    std::atomic<int> done{0};

protected:
    void run() override
    {
        for (int b = 0; b < m_batches; ++b) {
            for (QVector<int> &buffer : m_f.buffers)
                for (int i = 0; i < m_batchSize; ++i)
                    buffer[i] = (b * m_batchSize + i) % 1000;
            m_f.w.updateData(m_batchSize);
            ++done;
        }
    }

private:
    StripFixture &m_f;
    int m_batches;
    int m_batchSize;
};

} // namespace

class TestOnlineStripThread : public QObject
{
    Q_OBJECT
private slots:
    void workerFeedsWhileTheGuiPaints();
    void repaintsAreQueuedToTheWidgetsThread();
};

// The widget's thread keeps rendering, resizing and pausing while the
// worker draws; at the end every sample is counted.
void TestOnlineStripThread::workerFeedsWhileTheGuiPaints()
{
    const int batches = 400, batchSize = 20;
    StripFixture f(4, 60, 120);
    f.w.setSignalLarge(2, true);
    Feeder feeder(f, batches, batchSize);
    feeder.start();
    int round = 0;
    while (!feeder.isFinished()) {
        QImage img = f.image();
        QVERIFY(!img.isNull());
        switch (round++ % 5) {
        case 0:
            f.w.resize(f.w.width() + (round % 2 ? 7 : -7), f.w.height());
            break;
        case 1:
            f.w.pause(true);
            break;
        case 2:
            f.w.pause(false);
            break;
        case 3:
            MouseInput::move(&f.w, f.column(1).center());
            break;
        default:
            f.w.setSignalName(round % 4, QStringLiteral("name %1").arg(round));
            break;
        }
        QApplication::processEvents();
    }
    QVERIFY(feeder.wait(60000));
    QCOMPARE(feeder.done.load(), batches);
    f.w.pause(false);

    QSignalSpy spy(&f.w, SIGNAL(sigMouseMove(int, int, qint64)));
    MouseInput::move(&f.w, QPoint(f.column(0).left() + 5, f.column(0).bottom()));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(2).toLongLong(), batches * batchSize);
}

// updateData from another thread never paints there: the repaint arrives
// on the widget's thread, once the worker has finished.
void TestOnlineStripThread::repaintsAreQueuedToTheWidgetsThread()
{
    StripFixture f(2, 60, 120);
    PaintWatch watch;
    f.w.installEventFilter(&watch);
    QApplication::processEvents();
    watch.paints = 0;

    Feeder feeder(f, 50, 10);
    feeder.start();
    QVERIFY(feeder.wait(60000));
    QCOMPARE(watch.paints.load(), 0);
    QTRY_VERIFY(watch.paints.load() > 0);
    QVERIFY(!watch.foreignThread.load());
    f.w.removeEventFilter(&watch);

    // What is shown is what was drawn: the last sample on the bottom row.
    const QImage img = f.image();
    QVERIFY(!f.ink(img, 0, f.rows() - 1).isEmpty());
}

QTEST_MAIN(TestOnlineStripThread)
#include "tst_onlinestripthread.moc"

#include "textlineframe.h"

#include "plotmath.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

TextLineFrame::TextLineFrame(QWidget *parent)
    : QFrame(parent)
    , m_Font(QApplication::font())
{
}

TextLineFrame::~TextLineFrame() = default;

namespace {

// Either way no wider than a widget can be, so that the hints and the text's
// room stay within int.
int boundedMargin(int margin)
{
    return boundedPixels(margin, -QWIDGETSIZE_MAX);
}

} // namespace

void TextLineFrame::setTextLine(const QString &text)
{
    m_sTextLine = text;
    update();
}

void TextLineFrame::setTextWidth(int width)
{
    m_nTextWidth = width;
    update();
}

void TextLineFrame::setTextAlignment(int alignment)
{
    m_nTextAlignment = alignment;
    update();
}

void TextLineFrame::setLeftMargin(int margin)
{
    m_nLeftMargin = boundedMargin(margin);
    update();
}

void TextLineFrame::setRightMargin(int margin)
{
    m_nRightMargin = boundedMargin(margin);
    update();
}

void TextLineFrame::setTopMargin(int margin)
{
    m_nTopMargin = boundedMargin(margin);
    update();
}

void TextLineFrame::setBottomMargin(int margin)
{
    m_nBottomMargin = boundedMargin(margin);
    update();
}

void TextLineFrame::setBackgroundColor(const QColor &color)
{
    m_crBkg = color;
    update();
}

void TextLineFrame::setTextColor(const QColor &color)
{
    m_crText = color;
    update();
}

void TextLineFrame::setTextFont(const QFont &font)
{
    m_Font = font;
    m_fontDraw = font;
    update();
}

QSize TextLineFrame::sizeHint() const
{
    return QSize(0, m_nTopMargin + QFontMetrics(m_fontDraw).height() + m_nBottomMargin + 1);
}

QSize TextLineFrame::minimumSizeHint() const
{
    return sizeHint();
}

void TextLineFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    const QRect contents = contentsRect();
    QPainter painter(this);
    painter.setClipRect(contents, Qt::ReplaceClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(contents, m_crBkg);
    if (m_sTextLine.isEmpty())
        return;
    painter.setPen(m_crText);

    const int w = contents.width() - m_nLeftMargin - m_nRightMargin;
    const int h = contents.height() - m_nTopMargin - m_nBottomMargin;
    // Without a reference width the font keeps its own size.
    const double scale = m_nTextWidth > 0 ? double(w) / m_nTextWidth : 1.0;
    // Margins that leave no width leave no room for the text either.
    if (scale <= 0.0)
        return;
    m_fontDraw = m_Font;
    // A font given in pixels scales its pixel size.
    if (m_Font.pointSize() > 0)
        m_fontDraw.setPointSizeF(m_Font.pointSize() * scale);
    else
        m_fontDraw.setPixelSize(qMax(1, qRound(m_Font.pixelSize() * scale)));
    painter.setFont(m_fontDraw);
    painter.drawText(QRect(m_nLeftMargin, m_nTopMargin, w, h), m_nTextAlignment, m_sTextLine);
}

#ifndef TEXTLINEFRAME_H
#define TEXTLINEFRAME_H

#include "plotdeck4_global.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

// One line of text on a filled background. The font grows and shrinks with
// the width available for the text: at textWidth pixels it is drawn at its
// own point size.
class PLOTDECK4_EXPORT TextLineFrame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString m_sTextLine READ textLine WRITE setTextLine)
    Q_PROPERTY(int m_nTextWidth READ textWidth WRITE setTextWidth)
    Q_PROPERTY(int m_nTextAlignment READ textAlignment WRITE setTextAlignment)
    Q_PROPERTY(int m_nLeftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(int m_nRightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(int m_nTopMargin READ topMargin WRITE setTopMargin)
    Q_PROPERTY(int m_nBottomMargin READ bottomMargin WRITE setBottomMargin)
    Q_PROPERTY(QColor m_crBkg READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor m_crText READ textColor WRITE setTextColor)
    Q_PROPERTY(QFont m_Font READ textFont WRITE setTextFont)

public:
    explicit TextLineFrame(QWidget *parent = nullptr);
    ~TextLineFrame() override;

    const QString &textLine() const { return m_sTextLine; }
    void setTextLine(const QString &text);
    // The available width at which the font has its own size; 0 or less
    // draws it at its own size whatever the width.
    int textWidth() const { return m_nTextWidth; }
    void setTextWidth(int width);
    // Qt::AlignmentFlag values for QPainter::drawText.
    int textAlignment() const { return m_nTextAlignment; }
    void setTextAlignment(int alignment);
    int leftMargin() const { return m_nLeftMargin; }
    void setLeftMargin(int margin);
    int rightMargin() const { return m_nRightMargin; }
    void setRightMargin(int margin);
    int topMargin() const { return m_nTopMargin; }
    void setTopMargin(int margin);
    int bottomMargin() const { return m_nBottomMargin; }
    void setBottomMargin(int margin);
    QColor backgroundColor() const { return m_crBkg; }
    void setBackgroundColor(const QColor &color);
    QColor textColor() const { return m_crText; }
    void setTextColor(const QColor &color);
    QFont textFont() const { return m_Font; }
    // Also the font the size hints measure with until the next paint.
    void setTextFont(const QFont &font);

    // Margins and one line of the font last drawn.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_sTextLine, setTextLine, const QString &)
    PLOTDECK4_FORM_SETTER(setM_nTextWidth, setTextWidth, int)
    PLOTDECK4_FORM_SETTER(setM_nTextAlignment, setTextAlignment, int)
    PLOTDECK4_FORM_SETTER(setM_nLeftMargin, setLeftMargin, int)
    PLOTDECK4_FORM_SETTER(setM_nRightMargin, setRightMargin, int)
    PLOTDECK4_FORM_SETTER(setM_nTopMargin, setTopMargin, int)
    PLOTDECK4_FORM_SETTER(setM_nBottomMargin, setBottomMargin, int)
    PLOTDECK4_FORM_SETTER(setM_crBkg, setBackgroundColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_crText, setTextColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_Font, setTextFont, const QFont &)

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_sTextLine;
    int m_nTextWidth = 100;
    int m_nTextAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    int m_nTopMargin = 0;
    int m_nBottomMargin = 0;
    QColor m_crBkg = Qt::white;
    QColor m_crText = Qt::black;
    QFont m_Font;
    QFont m_fontDraw;
};

#endif // TEXTLINEFRAME_H

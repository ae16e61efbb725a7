#ifndef PENSETUPDIALOG_H
#define PENSETUPDIALOG_H

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPen>

class QComboBox;
class QSpinBox;

// Sample line drawn with the pen on the colour it will be drawn on.
class PreviewFrame : public QFrame
{
    Q_OBJECT
public:
    explicit PreviewFrame(QWidget *parent = nullptr);
    ~PreviewFrame() override;

    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen);
    QColor background() const { return m_crBackground; }
    void setBackground(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPen m_pen {QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin};
    QColor m_crBackground {Qt::white};
};

// Edits a pen's width, style and colour with a preview.
class PenSetupDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PenSetupDialog(QWidget *parent = nullptr);
    ~PenSetupDialog() override;

    // The edited pen and *ok = true after OK; `pen` unchanged and
    // *ok = false otherwise. Width 1 in the dialog stands for a cosmetic pen.
    static QPen getPen(bool *ok, const QPen &pen, const QColor &background,
                       QWidget *parent = nullptr);

private slots:
    void onColor();
    void onWidth();
    void onStyle();

private:
    PreviewFrame *m_pPreview;
    QSpinBox *m_pSpinWidth;
    QComboBox *m_pComboStyle;
};

#endif // PENSETUPDIALOG_H

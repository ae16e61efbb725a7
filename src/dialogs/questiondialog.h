#ifndef QUESTIONDIALOG_H
#define QUESTIONDIALOG_H

#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// A question with up to three large answer buttons.
class QuestionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QuestionDialog(QWidget *parent = nullptr);
    ~QuestionDialog() override;

    // Returns 0, 1 or 2 for the button pressed, else the escape result
    // (-1 unless escapeResult is 0, 1 or 2). Buttons 1 and 2 appear only
    // with a text; button 0 always does.
    static int ask(QWidget *parent, const QString &question, const QPixmap &pixmap,
                   const QString &text0, const QPixmap &icon0, const QString &text1 = QString(),
                   const QPixmap &icon1 = QPixmap(), const QString &text2 = QString(),
                   const QPixmap &icon2 = QPixmap(), int escapeResult = -1);

public slots:
    void reject() override;

private slots:
    void button0_clicked();
    void button1_clicked();
    void button2_clicked();

private:
    static void setAnswer(QToolButton *button, const QString &text, const QPixmap &icon);

    QLabel *pixmap;
    QLabel *question;
    QToolButton *button0;
    QToolButton *button1;
    QToolButton *button2;
    QFrame *lineUserOption;
    QCheckBox *checkUserOption;
    int m_escapeResult = -1;
};

#endif // QUESTIONDIALOG_H

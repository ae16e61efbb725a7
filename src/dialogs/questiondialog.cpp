/*
 * Asks a question with large answer buttons and returns the number of the answer. The constructor
 * builds the widgets and hides the optional ones; ask() then fills and shows those it has content
 * for and runs the dialog. Each way out ends in done() with its own number, which becomes the
 * result. Since 0 and 1 are also the values of QDialog::Rejected and QDialog::Accepted, callers
 * should compare with the button numbers instead.
 */
#include "questiondialog.h"

#include "dialogseam.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFont enlarged(QFont font)
{
    // A font has its size in points or in pixels, and the other one reads as -1. 10 points become
    // 15, and 13 pixels become 19.5, rounded to 20.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.5);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * 1.5));
    return font;
}

QFrame *sunkenLine(QWidget *parent, const QString &name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

QuestionDialog::QuestionDialog(QWidget *parent)
    : QDialog(parent)
    , pixmap(new QLabel(this))
    , question(new QLabel(this))
    , button0(new QToolButton(this))
    , button1(new QToolButton(this))
    , button2(new QToolButton(this))
    , lineUserOption(sunkenLine(this, QStringLiteral("lineUserOption")))
    , checkUserOption(new QCheckBox(this))
{
    pixmap->setObjectName(QStringLiteral("pixmap"));
    question->setObjectName(QStringLiteral("question"));
    question->setSizePolicy(QSizePolicy::Expanding, question->sizePolicy().verticalPolicy());
    question->setFont(enlarged(question->font()));

    // Taken once, before a button is changed, so that the three buttons share one size and the
    // factor is applied just once.
    const QFont buttonFont = enlarged(button0->font());
    QToolButton *const buttons[] = {button0, button1, button2};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setObjectName(QStringLiteral("button%1").arg(i));
        buttons[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        buttons[i]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        buttons[i]->setFont(buttonFont);
        // A child hidden explicitly stays hidden when the dialog is shown, so an answer appears
        // only after setAnswer() has shown it.
        buttons[i]->hide();
    }
    checkUserOption->setObjectName(QStringLiteral("checkUserOption"));
    checkUserOption->setSizePolicy(QSizePolicy::Expanding,
                                   checkUserOption->sizePolicy().verticalPolicy());
    pixmap->hide();
    question->hide();
    lineUserOption->hide();
    checkUserOption->hide();

    auto *layoutMain = new QVBoxLayout(this);
    layoutMain->setObjectName(QStringLiteral("layoutMain"));
    layoutMain->setContentsMargins(11, 11, 11, 11);
    layoutMain->setSpacing(11);
    auto *layoutQuestion = new QHBoxLayout;
    layoutQuestion->setObjectName(QStringLiteral("layoutQuestion"));
    layoutQuestion->setContentsMargins(0, 0, 0, 0);
    layoutQuestion->setSpacing(11);
    layoutQuestion->addWidget(pixmap);
    layoutQuestion->addWidget(question);
    layoutMain->addLayout(layoutQuestion);
    layoutMain->addWidget(sunkenLine(this, QStringLiteral("line")));
    layoutMain->addWidget(button0);
    layoutMain->addWidget(button1);
    layoutMain->addWidget(button2);
    layoutMain->addWidget(lineUserOption);
    layoutMain->addWidget(checkUserOption);

    connect(button0, &QToolButton::clicked, this, &QuestionDialog::button0_clicked);
    connect(button1, &QToolButton::clicked, this, &QuestionDialog::button1_clicked);
    connect(button2, &QToolButton::clicked, this, &QuestionDialog::button2_clicked);
}

QuestionDialog::~QuestionDialog() = default;

void QuestionDialog::setAnswer(QToolButton *button, const QString &text, const QPixmap &icon)
{
    button->setText(text);
    // The icon size is set to the pixmap's own size, as the style's default could scale a large
    // picture down. Buttons with an icon are flat until the mouse is over them; those without keep
    // their frame.
    if (!icon.isNull()) {
        button->setIcon(QIcon(icon));
        button->setIconSize(icon.size());
        button->setAutoRaise(true);
    }
    button->show();
}

int QuestionDialog::ask(QWidget *parent, const QString &question, const QPixmap &pixmap,
                        const QString &text0, const QPixmap &icon0, const QString &text1,
                        const QPixmap &icon1, const QString &text2, const QPixmap &icon2,
                        int escapeResult)
{
    QuestionDialog dlg(parent);
    dlg.question->setText(question);
    dlg.question->show();
    if (!pixmap.isNull()) {
        dlg.pixmap->setPixmap(pixmap);
        dlg.pixmap->show();
    }
    setAnswer(dlg.button0, text0, icon0);
    if (!text1.isEmpty())
        setAnswer(dlg.button1, text1, icon1);
    // Tested apart from text1, so button 2 can appear without button 1 and still returns 2.
    if (!text2.isEmpty())
        setAnswer(dlg.button2, text2, icon2);
    if (escapeResult >= 0 && escapeResult <= 2)
        dlg.m_escapeResult = escapeResult;
    return DialogSeam::exec(&dlg);
}

// The Escape key and closing the window end here. The base class would return 0, which could not
// be told from a press of button 0.
void QuestionDialog::reject()
{
    done(m_escapeResult);
}

void QuestionDialog::button0_clicked()
{
    done(0);
}

void QuestionDialog::button1_clicked()
{
    done(1);
}

void QuestionDialog::button2_clicked()
{
    done(2);
}

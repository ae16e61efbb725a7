/*
 * Checks which of three buttons a question dialog shows and which number ask() returns for a
 * click, for Escape and for closing the window. Since ask() runs the dialog itself, the tests that
 * call it first queue a handler in DialogAnswers; the handler inspects the buttons, ends the
 * dialog and passes on its result code, which ask() is expected to return. Values read in the
 * handler are kept in locals and compared afterwards. The font test builds the dialog directly and
 * does not run it.
 */
#include "dialoganswers.h"
#include "questiondialog.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

// Three-button question: which buttons appear and what each answer returns.
class TestQuestionDialog : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void iconsAndPicture();
    void largerFonts();
};

namespace {

// The index i is part of the object name, button0 to button2, and is also the result expected from
// a click on that button.
QToolButton *button(QDialog *dlg, int i)
{
    return dlg->findChild<QToolButton *>(QStringLiteral("button%1").arg(i));
}

} // namespace

void TestQuestionDialog::answers_data()
{
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<int>("escapeResult");
    QTest::addColumn<QString>("action"); // "0", "1", "2", "escape", "close"
    QTest::addColumn<QString>("shown"); // visible buttons
    QTest::addColumn<int>("result");

    QTest::newRow("save") << "Discard"
                          << "Go back" << 2 << "0"
                          << "012" << 0;
    QTest::newRow("discard") << "Discard"
                             << "Go back" << 2 << "1"
                             << "012" << 1;
    QTest::newRow("go back") << "Discard"
                             << "Go back" << 2 << "2"
                             << "012" << 2;
    QTest::newRow("escape goes back") << "Discard"
                                      << "Go back" << 2 << "escape"
                                      << "012" << 2;
    QTest::newRow("close goes back") << "Discard"
                                     << "Go back" << 2 << "close"
                                     << "012" << 2;
    QTest::newRow("single button escape") << ""
                                          << "" << -1 << "escape"
                                          << "0" << -1;
    // 3 is past the last button index, 2, so it is not passed through and Escape gives -1. In the
    // next row 0 is a valid choice and comes back as 0.
    QTest::newRow("escape result out of range") << ""
                                                << "" << 3 << "escape"
                                                << "0" << -1;
    QTest::newRow("escape result 0") << ""
                                     << "" << 0 << "close"
                                     << "0" << 0;
    // An empty text1 leaves a gap and does not move button 2 up: buttons 0 and 2 are shown, and a
    // click on the second one still returns 2.
    QTest::newRow("second text missing") << ""
                                         << "Go back" << -1 << "2"
                                         << "02" << 2;
}

void TestQuestionDialog::answers()
{
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(int, escapeResult);
    QFETCH(QString, action);
    QFETCH(QString, shown);
    QFETCH(int, result);

    DialogAnswers answers;
    QString visible;
    QStringList texts;
    answers.push([&](DialogSeam::Request &r) {
        for (int i = 0; i < 3; ++i) {
            // isHidden() tells whether the button itself was hidden. isVisible() would be false
            // for all three as long as the dialog is not on screen.
            if (!button(r.dialog, i)->isHidden()) {
                visible += QString::number(i);
                texts << button(r.dialog, i)->text();
            }
        }
        if (action == QLatin1String("escape")) {
            QTest::keyClick(r.dialog, Qt::Key_Escape);
        } else if (action == QLatin1String("close")) {
            // QDialog turns a close into reject() only while it is visible, so it has to be shown
            // first.
            r.dialog->show();
            r.dialog->close();
        } else {
            button(r.dialog, action.toInt())->click();
        }
        return QVariant(r.dialog->result());
    });
    const int answer = QuestionDialog::ask(nullptr, QStringLiteral("Save the changes?"), QPixmap(),
                                           QStringLiteral("Save"), QPixmap(), text1, QPixmap(),
                                           text2, QPixmap(), escapeResult);
    QCOMPARE(answer, result);
    // Has to pass before texts.first() is used: each row expects button 0, so from here on the
    // list is not empty.
    QCOMPARE(visible, shown);
    QCOMPARE(texts.first(), QStringLiteral("Save"));
    if (shown.contains('2'))
        QCOMPARE(texts.last(), text2);
}

void TestQuestionDialog::iconsAndPicture()
{
    QPixmap picture(48, 48);
    picture.fill(Qt::blue);
    // The pixmap is not square, so the iconSize check also catches a swapped or squared size.
    QPixmap icon(32, 24);
    icon.fill(Qt::red);

    // What the dialog showed, read while it runs.
    struct Shown
    {
        bool picture = false;
        QSize pictureSize;
        QString question;
        bool icon[3] = {};
        QSize iconSize[3];
        bool autoRaise[3] = {};
        bool hidden[3] = {};
        // Starts with a style other than the expected one, so that check cannot pass unless
        // record() has run.
        Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
    };
    Shown shown;
    // Sets every field again on each call, so the second question can reuse shown: picture,
    // icon[0] and autoRaise[0] are true after the first run and must turn false.
    const auto record = [&shown](QDialog *dlg) {
        auto *label = dlg->findChild<QLabel *>("pixmap");
        shown.picture = !label->isHidden();
        shown.pictureSize = label->pixmap(Qt::ReturnByValue).size();
        shown.question = dlg->findChild<QLabel *>("question")->text();
        for (int i = 0; i < 3; ++i) {
            shown.icon[i] = !button(dlg, i)->icon().isNull();
            shown.iconSize[i] = button(dlg, i)->iconSize();
            shown.autoRaise[i] = button(dlg, i)->autoRaise();
            shown.hidden[i] = button(dlg, i)->isHidden();
        }
        shown.style = button(dlg, 0)->toolButtonStyle();
    };

    DialogAnswers answers;
    answers.push([&](DialogSeam::Request &r) {
        record(r.dialog);
        button(r.dialog, 1)->click();
        return QVariant(r.dialog->result());
    });
    // One call covers three cases: text with an icon, text without an icon, and an icon without
    // text.
    QCOMPARE(QuestionDialog::ask(nullptr, QStringLiteral("Overwrite?"), picture,
                                 QStringLiteral("Yes"), icon, QStringLiteral("No"), QPixmap(),
                                 QString(), icon, -1),
             1);
    QVERIFY(shown.picture);
    QCOMPARE(shown.pictureSize, picture.size());
    QCOMPARE(shown.question, QStringLiteral("Overwrite?"));
    QVERIFY(shown.icon[0]);
    QCOMPARE(shown.iconSize[0], icon.size());
    QVERIFY(shown.autoRaise[0]);
    QCOMPARE(shown.style, Qt::ToolButtonTextBesideIcon);
    QVERIFY(!shown.icon[1]);
    QVERIFY(!shown.autoRaise[1]);
    // A button without text stays hidden and ignores its icon.
    QVERIFY(shown.hidden[2]);
    QVERIFY(!shown.icon[2]);

    // Without a picture the label stays hidden; an empty text0 still shows button 0.
    answers.push([&](DialogSeam::Request &r) {
        record(r.dialog);
        button(r.dialog, 0)->click();
        return QVariant(r.dialog->result());
    });
    QCOMPARE(QuestionDialog::ask(nullptr, QStringLiteral("?"), QPixmap(), QString(), QPixmap(),
                                 QString(), QPixmap(), QString(), QPixmap(), -1),
             0);
    QVERIFY(!shown.picture);
    QVERIFY(!shown.hidden[0]);
    QVERIFY(shown.hidden[1]);
    QVERIFY(!shown.icon[0]);
    QVERIFY(!shown.autoRaise[0]);
}

void TestQuestionDialog::largerFonts()
{
    QuestionDialog dlg;
    // Fresh widgets of the same classes supply the base sizes, because Qt can hold a different
    // default font for each widget class. A base of 10 points would require 15 in the dialog.
    QLabel reference;
    QToolButton referenceButton;
    const QFont question = dlg.findChild<QLabel *>("question")->font();
    QCOMPARE(question.pointSizeF(), reference.font().pointSizeF() * 1.5);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(button(&dlg, i)->font().pointSizeF(), referenceButton.font().pointSizeF() * 1.5);
}

QTEST_MAIN(TestQuestionDialog)
#include "tst_questiondialog.moc"

/*
 * Checks the seam through which dialogs are asked, with no user at hand. Each test creates a
 * DialogAnswers, which acts as the handler while it lives, and pushes answers or functions that
 * are used up in order as DialogSeam calls arrive. A function gets the Request and can read or
 * change it, work the dialog itself and return the answer; each request is also kept for later
 * checks. With nothing queued a dialog counts as cancelled. The last test uses the handler to
 * measure the size a dialog has when it opens.
 */
#include "dialoganswers.h"
#include "dialogseam.h"
#include "scrollpanel.h"
#include "windowsettings.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A dialog whose rows of values sit in a scroll panel, as a form builds it.
struct PanelDialog : QDialog
{
    // The number of rows sets the height of the panel's content, and through it the size hint that
    // the opening size test compares with.
    explicit PanelDialog(int rows)
    {
        auto *content = new QWidget;
        auto *rowsLayout = new QVBoxLayout(content);
        for (int i = 0; i < rows; ++i)
            rowsLayout->addWidget(new QLabel(QStringLiteral("value %1 of the results").arg(i)));
        auto *panel = new ScrollPanel;
        panel->setWidget(content);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(panel);
        layout->addWidget(new QPushButton(QStringLiteral("OK")));
    }
};

} // namespace

class TestDialogSeam : public QObject
{
    Q_OBJECT
private slots:
    void answersInOrder();
    void dialogHandlerCanEditAndAccept();
    void saveAnswerWithoutAFileName_data();
    void saveAnswerWithoutAFileName();
    void cancelledInputReportsNotOk();
    void handlerChoosesFileFilter();
    void handlerRestoredAfterScope();
    void chooseReturnsTheButtonIndex_data();
    void chooseReturnsTheButtonIndex();
    void dialogOpensAtItsOpeningSize_data();
    void dialogOpensAtItsOpeningSize();
};

void TestDialogSeam::answersInOrder()
{
    DialogAnswers answers;
    // Answers are taken first in, first out, so they are pushed in the order the dialogs will ask:
    // the message, then the file name.
    answers.push(int(QMessageBox::No));
    answers.push(QStringLiteral("/tmp/x.vexa"));
    QCOMPARE(DialogSeam::question(nullptr, "Title", "Save?"), QMessageBox::No);
    QCOMPARE(DialogSeam::openFileName(nullptr, "Open", "/tmp", "All files (*)"),
             QStringLiteral("/tmp/x.vexa"));
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(0).kind, DialogSeam::Request::Message);
    QCOMPARE(answers.requests().at(0).text, QStringLiteral("Save?"));
    QCOMPARE(answers.requests().at(1).filter, QStringLiteral("All files (*)"));
    // Nothing queued: cancel.
    QVERIFY(DialogSeam::saveFileName(nullptr, "Save", "", "").isEmpty());
}

void TestDialogSeam::dialogHandlerCanEditAndAccept()
{
    DialogAnswers answers;
    QDialog dlg;
    dlg.setWindowTitle("Edit");
    // Runs while exec is in progress and stands in for the user. After accept the dialog's result
    // is Accepted, and returning it makes exec give the same value.
    answers.push([](DialogSeam::Request &r) {
        r.dialog->setObjectName("touched");
        r.dialog->accept();
        return QVariant(r.dialog->result());
    });
    QCOMPARE(DialogSeam::exec(&dlg), int(QDialog::Accepted));
    QCOMPARE(dlg.objectName(), QStringLiteral("touched"));
}

void TestDialogSeam::cancelledInputReportsNotOk()
{
    DialogAnswers answers;
    // Starts as true, so that the check below proves the cancelled call wrote false.
    bool ok = true;
    // Nothing is queued yet, so the call is cancelled and returns the start value 5. Once 7 is
    // pushed, the same call returns 7 and sets ok.
    QCOMPARE(DialogSeam::getInt(nullptr, "T", "L", 5, 0, 10, 1, &ok), 5);
    QVERIFY(!ok);
    answers.push(7);
    QCOMPARE(DialogSeam::getInt(nullptr, "T", "L", 5, 0, 10, 1, &ok), 7);
    QVERIFY(ok);
}

void TestDialogSeam::handlerChoosesFileFilter()
{
    const QString filters = QStringLiteral("Profile (*.sdp);;All files (*)");
    DialogAnswers answers;
    answers.push(QStringLiteral("/tmp/a"));
    answers.push([](DialogSeam::Request &r) {
        r.selectedFilter = QStringLiteral("All files (*)");
        return QVariant(QStringLiteral("/tmp/b"));
    });
    answers.push(QStringLiteral("/tmp/c"));

    // Unchanged by the handler, the filter is the first one, or the caller's.
    QString chosen;
    QCOMPARE(DialogSeam::saveFileName(nullptr, "Save", "", filters, &chosen),
             QStringLiteral("/tmp/a"));
    QCOMPARE(chosen, QStringLiteral("Profile (*.sdp)"));
    QCOMPARE(DialogSeam::saveFileName(nullptr, "Save", "", filters, &chosen),
             QStringLiteral("/tmp/b"));
    QCOMPARE(chosen, QStringLiteral("All files (*)"));
    // The variable chosen goes in as well as out: it still holds "All files (*)" from the second
    // call, and the plain answer leaves it so instead of going back to the first filter.
    QCOMPARE(DialogSeam::openFileName(nullptr, "Open", "", filters, &chosen),
             QStringLiteral("/tmp/c"));
    QCOMPARE(chosen, QStringLiteral("All files (*)"));
    QCOMPARE(answers.requests().at(2).selectedFilter, QStringLiteral("All files (*)"));
}

void TestDialogSeam::handlerRestoredAfterScope()
{
    QVERIFY(!DialogSeam::hasHandler());
    {
        // The handler is in place for just this scope; one left behind would answer the dialogs of
        // later tests.
        DialogAnswers answers;
        QVERIFY(DialogSeam::hasHandler());
    }
    QVERIFY(!DialogSeam::hasHandler());
}

void TestDialogSeam::chooseReturnsTheButtonIndex_data()
{
    QTest::addColumn<QVariant>("answer"); // an index, or a button text to click
    QTest::addColumn<int>("result");
    QTest::newRow("index") << QVariant(1) << 1;
    QTest::newRow("clicked") << QVariant(QStringLiteral("Third")) << 2;
    // There are three buttons, 0 to 2, so 7 names none and the result is 0, the same as for a
    // closed box.
    QTest::newRow("outside the buttons") << QVariant(7) << 0;
    QTest::newRow("closed") << QVariant() << 0;
}

void TestDialogSeam::chooseReturnsTheButtonIndex()
{
    QFETCH(QVariant, answer);
    QFETCH(int, result);
    DialogAnswers answers;
    QString defaultText;
    answers.push([&](DialogSeam::Request &r) {
        auto *box = qobject_cast<QMessageBox *>(r.dialog);
        defaultText = box->defaultButton()->text();
        // A text answer is given as a user would: the button with that text is clicked and the
        // box's own result returned, which choose must turn into the index, 2 for "Third". Other
        // answers go back unchanged.
        if (answer.type() == QVariant::String) {
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == answer.toString())
                    b->click();
            }
            return QVariant(box->result());
        }
        return answer;
    });
    // The 1 makes "Second" the default button, as checked below; the 0 is the result when no
    // button was chosen.
    QCOMPARE(DialogSeam::choose(QMessageBox::Question, nullptr, "T", "Which?",
                                {"First", "Second", "Third"}, 1, 0),
             result);
    QCOMPARE(defaultText, QStringLiteral("Second"));
}

void TestDialogSeam::saveAnswerWithoutAFileName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("a name") << "/d/out"
                            << "/d/out";
    // A leading dot alone does not make the name invalid: ".sacc" was typed in full here and is
    // kept, unlike "." and "..", which are folders.
    QTest::newRow("a hidden name") << "/d/.sacc"
                                   << "/d/.sacc";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("a folder") << "/d/"
                              << "";
    QTest::newRow("a folder's own entry") << "/d/."
                                          << "";
    QTest::newRow("its parent") << "/d/.."
                                << "";
    // A last part made of blanks counts as no name, the same as none at all.
    QTest::newRow("blanks") << "/d/  "
                            << "";
}

// A Save answered with a folder writes nothing: a caller that added its
// suffix would write a file named ".sacc".
void TestDialogSeam::saveAnswerWithoutAFileName()
{
    QFETCH(QString, answer);
    QFETCH(QString, chosen);
    DialogAnswers answers;
    answers.push(answer);
    QCOMPARE(DialogSeam::saveFileName(nullptr, "Save", "", "Vexa saccade file (*.sacc)"), chosen);
}

// The two functions defined below still run, since the class declares them as slots.
QTEST_MAIN(TestDialogSeam)
// A dialog that was not placed opens at the size its layout asks for (all of
// its scroll panel), at least its form's, within the screen; one given a size
// to restore keeps it.
void TestDialogSeam::dialogOpensAtItsOpeningSize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("form");
    QTest::addColumn<bool>("restored");
    // Names the size to expect: "hint" is the layout's own, "form" the one given in the row, and
    // "screen" the available height.
    QTest::addColumn<QString>("expected");
    QTest::newRow("form smaller than its rows") << 12 << QSize(200, 120) << false << "hint";
    QTest::newRow("form larger than its rows") << 2 << QSize(700, 500) << false << "form";
    // The default QSize is not valid, so the test skips the resize and the dialog has no form
    // size.
    QTest::newRow("built in code") << 2 << QSize() << false << "hint";
    QTest::newRow("more rows than the screen holds") << 80 << QSize(200, 120) << false << "screen";
    // The same 12 rows as in the first row of data, but the restored size wins although the layout
    // asks for more.
    QTest::newRow("size restored") << 12 << QSize(260, 140) << true << "form";
}

void TestDialogSeam::dialogOpensAtItsOpeningSize()
{
    QFETCH(int, rows);
    QFETCH(QSize, form);
    QFETCH(bool, restored);
    QFETCH(QString, expected);
    PanelDialog dlg(rows);
    if (restored) {
        // The size goes through KeptPlace and not a plain resize, since exec must tell a restored
        // size, which it keeps, from a form's, which it may enlarge.
        KeptPlace kept;
        kept.size = form;
        kept.restore(&dlg);
    } else if (form.isValid())
        dlg.resize(form);
    QSize shown;
    DialogAnswers answers;
    // The size is taken inside the handler, while exec has the dialog open, since it is the
    // opening size that counts.
    answers.push([&shown](DialogSeam::Request &r) {
        shown = r.dialog->size();
        return QVariant(int(QDialog::Rejected));
    });
    DialogSeam::exec(&dlg);
    // The available area leaves out panels and task bars, so it can be smaller than the whole
    // screen.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize hint = dlg.sizeHint();
    if (expected == QLatin1String("hint")) {
        // Makes sure the row tests what it says: the layout must want more height than the form
        // and still fit the screen. Otherwise the comparison could pass for the wrong reason.
        QVERIFY(hint.height() > (form.isValid() ? form.height() : 0));
        QVERIFY(hint.height() < screen.height());
        QCOMPARE(shown, hint);
    } else if (expected == QLatin1String("form")) {
        QCOMPARE(shown, form);
    } else {
        // With 80 rows the layout must really ask for more than the screen has. Just the height is
        // compared, since the rows do not force the width to its limit.
        QVERIFY(hint.height() > screen.height());
        QCOMPARE(shown.height(), screen.height());
    }
}

#include "tst_dialogseam.moc"

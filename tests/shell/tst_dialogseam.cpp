#include "dialoganswers.h"
#include "dialogseam.h"

#include <QDialog>
#include <QtTest>

class TestDialogSeam : public QObject
{
    Q_OBJECT
private slots:
    void answersInOrder();
    void dialogHandlerCanEditAndAccept();
    void handlerChoosesFileFilter();
    void cancelledInputReportsNotOk();
    void handlerRestoredAfterScope();
};

void TestDialogSeam::answersInOrder()
{
    DialogAnswers answers;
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
    answers.push([](DialogSeam::Request &r) {
        r.dialog->setObjectName("touched");
        r.dialog->accept();
        return QVariant(r.dialog->result());
    });
    QCOMPARE(DialogSeam::exec(&dlg), int(QDialog::Accepted));
    QCOMPARE(dlg.objectName(), QStringLiteral("touched"));
}

void TestDialogSeam::handlerChoosesFileFilter()
{
    DialogAnswers answers;
    answers.push([](DialogSeam::Request &r) {
        r.selectedFilter = QStringLiteral("All files (*)");
        return QVariant(QStringLiteral("/tmp/x"));
    });
    answers.push(QStringLiteral("/tmp/y.txt"));
    QString filter = QStringLiteral("Text (*.txt)");
    QCOMPARE(DialogSeam::saveFileName(nullptr, "Save", "", "Text (*.txt);;All files (*)", &filter),
             QStringLiteral("/tmp/x"));
    QCOMPARE(answers.requests().at(0).selectedFilter, QStringLiteral("Text (*.txt)"));
    QCOMPARE(filter, QStringLiteral("All files (*)"));
    // An answer that leaves the filter alone keeps the one shown first.
    QCOMPARE(DialogSeam::openFileName(nullptr, "Open", "", "Text (*.txt);;All files (*)", &filter),
             QStringLiteral("/tmp/y.txt"));
    QCOMPARE(filter, QStringLiteral("All files (*)"));
}

void TestDialogSeam::cancelledInputReportsNotOk()
{
    DialogAnswers answers;
    bool ok = true;
    QCOMPARE(DialogSeam::getInt(nullptr, "T", "L", 5, 0, 10, 1, &ok), 5);
    QVERIFY(!ok);
    answers.push(7);
    QCOMPARE(DialogSeam::getInt(nullptr, "T", "L", 5, 0, 10, 1, &ok), 7);
    QVERIFY(ok);
}

void TestDialogSeam::handlerRestoredAfterScope()
{
    QVERIFY(!DialogSeam::hasHandler());
    {
        DialogAnswers answers;
        QVERIFY(DialogSeam::hasHandler());
    }
    QVERIFY(!DialogSeam::hasHandler());
}

QTEST_MAIN(TestDialogSeam)
#include "tst_dialogseam.moc"

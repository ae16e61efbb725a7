/*
 * Drives the label template editor through its own widgets and compares the list it hands back
 * with an expected one. A slot fills the dialog with setTemplates(), types or clicks, and reads
 * templates(), mostly after ok(). Between those calls the form holds pending edits, and the tests
 * pin down when they reach the list: on switching to another template or on OK, but not after a
 * deletion or a refill. Prompts for names and colours are answered by a DialogAnswers queue filled
 * before the button is clicked.
 */
#include "dialoganswers.h"
#include "vexalabeltemplateeditdlg.h"

#include <QPushButton>
#include <QtTest>

// Editing a list of label templates.
class TestLabelTemplateEditDlg : public QObject
{
    Q_OBJECT
private slots:
    void emptyListKeepsDefault();
    void editsFollowTheirTemplate();
    void refillDropsStaleForm();
    void addTemplate_data();
    void addTemplate();
    void deleteStopsAtOne();
    void deleteLastItemShowsNewLast();
    void colour();

private:
    // Builds a new list on each call, so a test can load one copy and derive the expected result
    // from another. Template and label names differ at least in letter case ("Noise" and "noise"),
    // which tells the combo text from the form text.
    static QList<LabelTemplate> sample()
    {
        return {{"Blink", "blink", "eye blink", QColor(Qt::blue)},
                {"Noise", "noise", "movement artefact", QColor(Qt::red)},
                {"Task", "task", "task start", QColor(Qt::yellow)}};
    }
    // The colour sits in the label's palette. Naming the Active group keeps the result the same
    // whether or not the test window has the focus.
    static QColor shown(VexaLabelTemplateEditDlg &dlg)
    {
        return dlg.labelLabelColor->palette().brush(QPalette::Active, QPalette::Window).color();
    }
    // Goes through the real button, so the pending form is stored the way it is for a user before
    // templates() is read.
    static void ok(VexaLabelTemplateEditDlg &dlg)
    {
        dlg.buttonBox->button(QDialogButtonBox::Ok)->click();
    }
};

void TestLabelTemplateEditDlg::emptyListKeepsDefault()
{
    const LabelTemplate def {"Default template", "Default label name", "Default label description",
                             QColor(Qt::green)};
    VexaLabelTemplateEditDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Vexa label templates"));
    dlg.setTemplates({});
    QCOMPARE(dlg.comboTemplate->count(), 1);
    QCOMPARE(dlg.comboTemplate->currentText(), def.templateName);
    QCOMPARE(dlg.editLabelName->text(), def.labelName);
    QCOMPARE(dlg.editLabelDescription->text(), def.labelDescription);
    QCOMPARE(shown(dlg), def.labelColor);
    // The spy has to be connected before the click, or the signal would be missed.
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    ok(dlg);
    QCOMPARE(accepted.count(), 1);
    // An empty input list comes back as a list of one default template, not as an empty list.
    QCOMPARE(dlg.templates(), QList<LabelTemplate> {def});
}

void TestLabelTemplateEditDlg::editsFollowTheirTemplate()
{
    VexaLabelTemplateEditDlg dlg;
    dlg.setTemplates(sample());
    QCOMPARE(dlg.comboTemplate->currentText(), QStringLiteral("Blink"));
    QCOMPARE(dlg.editLabelName->text(), QStringLiteral("blink"));

    // Typed keys are inserted into the text already there, so the old name has to go first.
    dlg.editLabelName->clear();
    QTest::keyClicks(dlg.editLabelName, QStringLiteral("double blink"));
    // The user picks the next template with the keyboard.
    QTest::keyClick(dlg.comboTemplate, Qt::Key_Down);
    QCOMPARE(dlg.comboTemplate->currentText(), QStringLiteral("Noise"));
    QCOMPARE(dlg.editLabelName->text(), QStringLiteral("noise"));
    QCOMPARE(dlg.editLabelDescription->text(), QStringLiteral("movement artefact"));
    QCOMPARE(shown(dlg), QColor(Qt::red));
    // Typed without clearing, so " 2" lands after the existing description. This edit is stored by
    // OK, while the one to "Blink" was stored by the switch above.
    QTest::keyClicks(dlg.editLabelDescription, QStringLiteral(" 2"));
    ok(dlg);

    QList<LabelTemplate> expected = sample();
    expected[0].labelName = QStringLiteral("double blink");
    expected[1].labelDescription = QStringLiteral("movement artefact 2");
    // Comparing whole lists also shows an edit that landed in the wrong template.
    QCOMPARE(dlg.templates(), expected);
}

void TestLabelTemplateEditDlg::refillDropsStaleForm()
{
    VexaLabelTemplateEditDlg dlg;
    dlg.setTemplates(sample());
    dlg.editLabelName->setText(QStringLiteral("typed"));
    // A new list with a template of the same name must not take the typed text.
    QList<LabelTemplate> other = sample();
    // The template name stays "Blink", so a form stored by name during the refill would overwrite
    // this value with "typed".
    other[0].labelName = QStringLiteral("from caller");
    dlg.setTemplates(other);
    QCOMPARE(dlg.editLabelName->text(), QStringLiteral("from caller"));
    ok(dlg);
    QCOMPARE(dlg.templates(), other);
}

void TestLabelTemplateEditDlg::addTemplate_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("warned");

    QTest::newRow("new name") << QVariant("Saccade") << true << false;
    QTest::newRow("same name") << QVariant("Noise") << false << true;
    // Names are compared with letter case, so "noise" is accepted beside "Noise" and no warning
    // appears.
    QTest::newRow("other letter case") << QVariant("noise") << true << false;
    QTest::newRow("empty name") << QVariant("") << false << false;
    // An invalid QVariant stands for Cancel; the empty string above is a valid answer. Both leave
    // the list alone without a warning.
    QTest::newRow("cancelled") << QVariant() << false << false;
}

void TestLabelTemplateEditDlg::addTemplate()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, added);
    QFETCH(bool, warned);

    DialogAnswers answers;
    answers.push(answer);
    // Meant for the warning in the "same name" row; the other rows make a single request, as
    // checked below.
    answers.push(int(QMessageBox::Ok));
    VexaLabelTemplateEditDlg dlg;
    dlg.setTemplates(sample());
    // Unsaved edits of the template shown go into it when another is shown.
    dlg.editLabelName->setText(QStringLiteral("edited"));
    dlg.buttonAddTemplate->click();

    const DialogSeam::Request &ask = answers.requests().first();
    QCOMPARE(ask.kind, DialogSeam::Request::InputText);
    QCOMPARE(ask.title, QStringLiteral("New label template"));
    QCOMPARE(ask.text, QStringLiteral("Enter new label template name"));
    QCOMPARE(ask.value.toString(), QString());
    QCOMPARE(answers.requests().size(), warned ? 2 : 1);
    if (warned) {
        const DialogSeam::Request &warning = answers.requests().at(1);
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.title, QStringLiteral("Vexa label templates"));
        QCOMPARE(warning.text,
                 QStringLiteral("The label template name \"Noise\" already "
                                "exists!\nPlease use unique template name."));
    }

    // When nothing was added, "Blink" is still shown and this click stores "edited". When a
    // template was added, the switch to it has already done so.
    ok(dlg);
    QList<LabelTemplate> expected = sample();
    expected[0].labelName = QStringLiteral("edited");
    if (added) {
        // A new template takes just its name from the prompt; the label texts start empty and the
        // colour green.
        expected.append({answer.toString(), QString(), QString(), QColor(Qt::green)});
        QCOMPARE(dlg.comboTemplate->currentText(), answer.toString());
        QCOMPARE(dlg.editLabelName->text(), QString());
        QCOMPARE(dlg.editLabelDescription->text(), QString());
        QCOMPARE(shown(dlg), QColor(Qt::green));
    } else {
        QCOMPARE(dlg.comboTemplate->currentText(), QStringLiteral("Blink"));
        QCOMPARE(dlg.editLabelName->text(), QStringLiteral("edited"));
    }
    QCOMPARE(dlg.comboTemplate->count(), expected.size());
    QCOMPARE(dlg.templates(), expected);
}

void TestLabelTemplateEditDlg::deleteStopsAtOne()
{
    VexaLabelTemplateEditDlg dlg;
    dlg.setTemplates(sample());
    // Edits of a deleted template go nowhere.
    dlg.editLabelName->setText(QStringLiteral("lost"));
    // Deleting index 0 moves "Noise" into its place, and the form must be reloaded from it rather
    // than keep "lost".
    dlg.buttonDelTemplate->click();
    QCOMPARE(dlg.comboTemplate->currentText(), QStringLiteral("Noise"));
    QCOMPARE(dlg.editLabelName->text(), QStringLiteral("noise"));
    dlg.buttonDelTemplate->click();
    QCOMPARE(dlg.comboTemplate->currentText(), QStringLiteral("Task"));
    // Two deletions have brought three templates down to one, so this click and the next must
    // change nothing.
    dlg.buttonDelTemplate->click();
    dlg.buttonDelTemplate->click();
    QCOMPARE(dlg.comboTemplate->count(), 1);
    ok(dlg);
    QCOMPARE(dlg.templates(), QList<LabelTemplate> {sample().at(2)});
}

void TestLabelTemplateEditDlg::deleteLastItemShowsNewLast()
{
    VexaLabelTemplateEditDlg dlg;
    dlg.setTemplates(sample());
    QTest::keyClick(dlg.comboTemplate, Qt::Key_End);
    QCOMPARE(dlg.comboTemplate->currentText(), QStringLiteral("Task"));
    // No item follows index 2, so the selection falls back to index 1.
    dlg.buttonDelTemplate->click();
    QCOMPARE(dlg.comboTemplate->currentText(), QStringLiteral("Noise"));
    QCOMPARE(dlg.editLabelDescription->text(), QStringLiteral("movement artefact"));
    ok(dlg);
    QCOMPARE(dlg.templates(), sample().mid(0, 2));
}

void TestLabelTemplateEditDlg::colour()
{
    DialogAnswers answers;
    answers.push(QColor(Qt::cyan));
    // A colour dialog reports Cancel as an invalid QColor, which must not replace the colour
    // shown.
    answers.push(QColor());
    VexaLabelTemplateEditDlg dlg;
    dlg.setTemplates(sample());
    dlg.buttonLabelColor->click();
    QCOMPARE(shown(dlg), QColor(Qt::cyan));
    dlg.buttonLabelColor->click(); // cancelled
    QCOMPARE(shown(dlg), QColor(Qt::cyan));

    const DialogSeam::Request &r = answers.requests().first();
    QCOMPARE(r.kind, DialogSeam::Request::Color);
    QCOMPARE(r.value.value<QColor>(), QColor(Qt::blue));
    QCOMPARE(r.parent, static_cast<QWidget *>(&dlg));
    QCOMPARE(r.title, QStringLiteral("Vexa label templates"));
    // The second prompt opens with the colour picked in the first, although no other template has
    // been shown in between.
    QCOMPARE(answers.requests().at(1).value.value<QColor>(), QColor(Qt::cyan));

    // The template takes the colour when another one is shown; Cancel hands nothing back.
    QTest::keyClick(dlg.comboTemplate, Qt::Key_Down);
    // Read without OK: switching templates alone is enough to update the list.
    QCOMPARE(dlg.templates().first().labelColor, QColor(Qt::cyan));
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    dlg.buttonBox->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(rejected.count(), 1);
}

QTEST_MAIN(TestLabelTemplateEditDlg)
#include "tst_labeltemplateeditdlg.moc"

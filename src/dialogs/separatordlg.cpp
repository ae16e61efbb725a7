/*
 * Offers five fixed separators and a custom text as radio buttons and turns the choice into the
 * separator string. The SeparatorIndex values tie the parts together: they index the radio buttons
 * in choice() and the texts in fixedSeparators, so these orders must change together.
 * getSeparator() presets the choice, installs the check, runs the dialog and reads separator(). OK
 * leads to on_buttonBox_accepted(), which keeps the dialog open while the custom text is empty or
 * the check reports a clash.
 */
#include "separatordlg.h"

#include "dialogseam.h"

SeparatorDlg::SeparatorDlg(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    // The custom text can be typed while "custom" is chosen.
    connect(radioCustom, &QRadioButton::toggled, editCustom, &QLineEdit::setEnabled);
}

SeparatorDlg::~SeparatorDlg() = default;

namespace {

// Separator texts of the fixed choices, by SeparatorIndex.
const char *const fixedSeparators[] = {" ", ",", ":", ";", "\t"};

} // namespace

QRadioButton *SeparatorDlg::choice(int index) const
{
    // The index is not range-checked here, so callers pass only Space to Custom, 0 to 5.
    QRadioButton *const radios[]
        = {radioSpace, radioComa, radioColon, radioSemicolon, radioTab, radioCustom};
    return radios[index];
}

void SeparatorDlg::setSelection(int index, const QString &custom)
{
    editCustom->clear();
    // A number outside the enum, such as -1 or 6, falls back to Space.
    const int chosen = index >= Space && index <= Custom ? index : Space;
    choice(chosen)->setChecked(true);
    if (chosen == Custom)
        editCustom->setText(custom);
}

void SeparatorDlg::setSeparator(const QString &text)
{
    // A text equal to a fixed one selects that button, so ";" gives Semicolon. Any other text,
    // such as "||", goes to the custom field.
    for (int i = Space; i < Custom; ++i) {
        if (text == QLatin1String(fixedSeparators[i])) {
            choice(i)->setChecked(true);
            return;
        }
    }
    radioCustom->setChecked(true);
    editCustom->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

int SeparatorDlg::selection() const
{
    for (int i = Space; i <= Custom; ++i) {
        if (choice(i)->isChecked())
            return i;
    }
    return Space;
}

QString SeparatorDlg::separator() const
{
    const int chosen = selection();
    // fixedSeparators has no entry for Custom, so that case must be told apart before the array is
    // indexed.
    return chosen == Custom ? editCustom->text() : QString::fromLatin1(fixedSeparators[chosen]);
}

void SeparatorDlg::setCheck(const Check &check)
{
    m_check = check;
}

QString SeparatorDlg::separatorName(const QString &text)
{
    if (text == QLatin1String(" "))
        return tr("space");
    if (text == QLatin1String("\t"))
        return tr("tab");
    return text;
}

QString SeparatorDlg::clashText(const QString &separator, const TableFormat::Clash &clash)
{
    switch (clash.kind) {
    case TableFormat::Clash::NoSeparator:
        return tr("No separator is set, so the columns of the table cannot be parted. Choose a "
                  "separator, such as a tab or \";\".");
    case TableFormat::Clash::Text:
        // For a one-character separator the mark is the whole separator and is named once. For a
        // longer one, such as "; ", the message below also names the character that clashes.
        if (separator == QString(clash.mark))
            return tr("The separator \"%1\" cannot part the columns of the table: its text "
                      "\"%2\" holds it. Choose another separator, such as a tab or \";\".")
                .arg(separatorName(separator), clash.text);
        return tr("The separator \"%1\" cannot part the columns of the table: its text \"%2\" "
                  "holds \"%3\", a character of it. Choose another separator, such as a tab or "
                  "\";\".")
            .arg(separatorName(separator), clash.text, separatorName(QString(clash.mark)));
    case TableFormat::Clash::Number:
    case TableFormat::Clash::None:
        break;
    }
    return tr("The separator \"%1\" holds \"%2\", which the numbers of the table are written "
              "with, and cannot part its columns. Choose another separator, such as a tab or "
              "\";\".")
        .arg(separatorName(separator), separatorName(QString(clash.mark)));
}

QString SeparatorDlg::getSeparator(int index, const QString &custom, QWidget *parent,
                                   const Check &check)
{
    SeparatorDlg dlg(parent);
    dlg.setSelection(index, custom);
    dlg.setCheck(check);
    // Empty text can stand for cancelling because OK refuses an empty custom text and no fixed
    // separator is empty.
    if (DialogSeam::exec(&dlg) != QDialog::Accepted)
        return QString();
    return dlg.separator();
}

void SeparatorDlg::on_buttonBox_accepted()
{
    if (radioCustom->isChecked() && editCustom->text().isEmpty()) {
        DialogSeam::warning(this, QStringLiteral("Separator selection"),
                            QStringLiteral("The custom separator has not been entered!"));
        return;
    }
    if (m_check) {
        // Returning without accept() leaves the dialog open with the choice as it was, so the user
        // can correct it.
        if (const TableFormat::Clash clash = m_check(separator())) {
            DialogSeam::warning(this, windowTitle(), clashText(separator(), clash));
            return;
        }
    }
    accept();
}

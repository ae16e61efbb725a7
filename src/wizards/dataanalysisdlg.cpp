// Construction, options and page flow of the analysis wizard.

#include "dataanalysisdlg.h"

#include "scrollpanel.h"
#include "wizardpages.h"

#include <QButtonGroup>
#include <QCoreApplication>

// Builds the dialog in the state setOptions and setFile later fill: first page shown, period modes
// tied into one group. From there the Next, Back and Cancel slots move through the page stack, and
// the last page runs the analysis. No data file is touched here.
DataAnalysisDlg::DataAnalysisDlg(QWidget *parent)
    : QDialog(parent)
{
    // Resources linked in from a static library are not registered on their own, so this comes
    // before setupUi, which may already ask for them. Calling it again for a second dialog does no
    // harm.
    Q_INIT_RESOURCE(wizards);
    ui.setupUi(this);
    ui.stackMain->setCurrentIndex(PageEyeMovements);
    // Long signal names and paths never widen the dialog past a small screen.
    for (QComboBox *combo : findChildren<QComboBox *>())
        keepMinimumWidth(combo);
    for (QLabel *label : {ui.labelFileSaccades, ui.labelPeriodsLabelsFile, ui.labelOutputFolder,
                          ui.labelOutputName})
        keepMinimumWidth(label);

    // One title and one number label for each of the five pages, in stack order. The number
    // labels' names jump from 2 to 4, yet there are five of them.
    showPageTitles({ui.labelTitleEyeMovements, ui.labelTitleHeadMovements, ui.labelTitlePeriods,
                    ui.labelTitleFile, ui.labelTitleReport},
                   {ui.labelNumPage1, ui.labelNumPage2, ui.labelNumPage4, ui.labelNumPage5,
                    ui.labelNumPage6});
    ui.labelSaccadesSimilar->hide();

    // The group makes the three period modes exclude one another. The two alignment radios stay
    // out of it, so choosing an alignment does not clear the mode. The page owns the group.
    auto *modes = new QButtonGroup(ui.pageAnalysisPeriods);
    modes->setExclusive(true);
    modes->addButton(ui.radioPeriodsNo);
    modes->addButton(ui.radioPeriodsAuto);
    modes->addButton(ui.radioPeriodsLabels);
}

DataAnalysisDlg::~DataAnalysisDlg() = default;

// Restores what is kept from one file to the next; file names and signal choices are left alone,
// as they depend on the file that setFile loads afterwards. A number outside its spin box's range
// is held at the nearest bound.
void DataAnalysisDlg::setOptions(const AnalysisOptions &o)
{
    ui.checkEyeMovements->setChecked(o.includeEyeMovements);
    ui.checkIncludeSaccades->setChecked(o.includeSaccades);
    ui.checkIncludeFixations->setChecked(o.includeFixations);
    ui.checkIncludeBlinks->setChecked(o.includeBlinks);
    ui.checkHeadTilt->setChecked(o.includeHeadTilt);
    ui.checkHeadRotations->setChecked(o.includeHeadRotations);
    ui.spinHeadRotationsZeroVelocity->setValue(o.zeroVelocity);
    ui.spinHeadRotationsPeakVelocity->setValue(o.peakVelocity);
    ui.spinHeadRotationsMinimumAmplitude->setValue(o.minimumAmplitude);
    // The first flag set wins, so stored options with both the automatic and the label flag give
    // automatic periods, and options with no flag set fall back to the whole recording.
    if (o.periodsNo)
        ui.radioPeriodsNo->setChecked(true);
    else if (o.periodsAuto)
        ui.radioPeriodsAuto->setChecked(true);
    else if (o.periodsLabels)
        ui.radioPeriodsLabels->setChecked(true);
    else
        ui.radioPeriodsNo->setChecked(true);
    ui.spinPeriodsAutoDur->setValue(o.periodsAutoDuration);
    if (o.periodsAutoAlignBegin)
        ui.radioPeriodsAutoAlignToBegin->setChecked(true);
    else
        ui.radioPeriodsAutoAlignToEnd->setChecked(true);
}

// The reverse of setOptions, read from the widgets at the time of the call. A run asks for it with
// the inputs.
AnalysisOptions DataAnalysisDlg::options(bool withInputs) const
{
    AnalysisOptions o;
    o.includeEyeMovements = ui.checkEyeMovements->isChecked();
    o.includeSaccades = ui.checkIncludeSaccades->isChecked();
    o.includeFixations = ui.checkIncludeFixations->isChecked();
    o.includeBlinks = ui.checkIncludeBlinks->isChecked();
    o.includeHeadTilt = ui.checkHeadTilt->isChecked();
    o.includeHeadRotations = ui.checkHeadRotations->isChecked();
    o.zeroVelocity = ui.spinHeadRotationsZeroVelocity->value();
    o.peakVelocity = ui.spinHeadRotationsPeakVelocity->value();
    o.minimumAmplitude = ui.spinHeadRotationsMinimumAmplitude->value();
    o.periodsNo = ui.radioPeriodsNo->isChecked();
    o.periodsAuto = ui.radioPeriodsAuto->isChecked();
    o.periodsLabels = ui.radioPeriodsLabels->isChecked();
    o.periodsAutoDuration = ui.spinPeriodsAutoDur->value();
    o.periodsAutoAlignBegin = ui.radioPeriodsAutoAlignToBegin->isChecked();
    if (withInputs) {
        o.saccadesFile = ui.labelFileSaccades->text();
        // These are combo box positions, where 0 means no signal, not signal indexes: the run
        // turns them into indexes by taking 1 off.
        o.tiltRollIndex = ui.comboHeadTiltRoll->currentIndex();
        o.tiltPitchIndex = ui.comboHeadTiltPitch->currentIndex();
        o.tiltGravityIndex = ui.comboHeadTiltGravity->currentIndex();
        o.rotationRollIndex = ui.comboHeadRotationsRoll->currentIndex();
        o.rotationPitchIndex = ui.comboHeadRotationsPitch->currentIndex();
        o.rotationYawIndex = ui.comboHeadRotationsYaw->currentIndex();
        o.labelsFile = ui.labelPeriodsLabelsFile->text();
    }
    return o;
}

// One button in three roles: next page, start of the run, and close after a successful run. With
// five pages last is 4, so the step from page 3 to 4 renames the button, and only a further click
// analyses.
void DataAnalysisDlg::on_buttonNext_clicked()
{
    const int page = ui.stackMain->currentIndex();
    const int last = ui.stackMain->count() - 1;
    if (page < last) {
        ui.stackMain->setCurrentIndex(page + 1);
        if (page + 1 == last) {
            ui.buttonNext->setText(tr("Analyse"));
            ui.buttonNext->setEnabled(verifyInput());
        }
        return;
    }
    // Set only by a run that wrote its table; after a failed or cancelled one the same click
    // starts a new run.
    if (m_bAnalysed) {
        accept();
        return;
    }
    // Set before the run because its report lines process events: a Cancel click or a close
    // arriving meanwhile must find the flag and ask for a stop instead of closing the dialog.
    m_bAnalysing = true;
    m_bCancel = false;
    // Events are processed during the run, so an enabled button could change the page or start a
    // second run inside the first.
    ui.buttonBack->setEnabled(false);
    ui.buttonNext->setEnabled(false);
    // Held open from the first signal to the write of the results, so that the write can tell
    // whether the file changed in between. Failures come back as false, so the close below follows
    // them too.
    m_source.setFile(VexaString(m_sSourceFile), VexaReader::Access::Held);
    m_bAnalysed = analyse();
    m_source.close();
    m_bAnalysing = false;
    showRunEnd(m_bAnalysed, ui.buttonCancel, ui.buttonBack, ui.buttonNext, tr("Close"));
}

void DataAnalysisDlg::on_buttonBack_clicked()
{
    showPreviousPage(ui.stackMain, ui.buttonNext, tr("Next"));
}

// The flag takes effect at the run's next call of cancelled().
void DataAnalysisDlg::on_buttonCancel_clicked()
{
    // During a run the click only asks the run to stop.
    if (m_bAnalysing)
        m_bCancel = true;
    else
        reject();
}

// Prepares the report page; the value returned decides whether the Analyse button is enabled.
bool DataAnalysisDlg::verifyInput()
{
    ui.editReport->clear();
    QCoreApplication::processEvents();
    appendReportLine(ui.editReport, tr("Data ready for analysis - press Analyse button to start!"));
    return true;
}

// dt is in seconds. The leading :: is needed: without it the name would find this member again and
// the call would never end.
QVector<double> DataAnalysisDlg::integrateVelocity(const QVector<double> &velocity, double dt)
{
    return ::integrateVelocity(velocity, dt);
}

// As above, the :: reaches the free function rather than this member. Velocity and position each
// bring their own ms per sample, since a stored position may have another rate.
QList<HeadRotation> DataAnalysisDlg::detectHeadRotations(const QVector<double> &velocity,
                                                         double velocityMSecs,
                                                         const QVector<double> &position,
                                                         double positionMSecs,
                                                         const AnalysisOptions &options)
{
    return ::detectHeadRotations(velocity, velocityMSecs, position, positionMSecs, options);
}

/*
 * Keeps two times in milliseconds, each shown by three linked editors: time of day, whole seconds
 * and milliseconds. An edit reaches the slot of its editor, which stores the time in milliseconds
 * and has showTime refresh the other two editors of that time with their signals blocked. The two
 * members hold the exact times, while an editor may show a truncated, clamped or wrapped form of
 * them. The current page of stackTime stands for the format, and format() reads it back from
 * there.
 */
#include "videosyncdlg.h"

#include "videosync.h"

#include <QButtonGroup>
#include <QSignalBlocker>
#include <limits>

namespace {

// A plain cast would not keep a value beyond the int range: 3000000000 ms becomes 2147483647 here,
// not a negative number.
int clampedToInt(qint64 value)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), value,
                      qint64(std::numeric_limits<int>::max())));
}

} // namespace

VideoSyncDlg::VideoSyncDlg(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    m_nVexaTime = 0;
    m_nVideoTime = 0;
    auto *group = new QButtonGroup(this);
    // The button ids are page indexes of stackTime, since idClicked passes them straight to
    // setCurrentIndex.
    group->addButton(ui.radioHours, 0);
    group->addButton(ui.radioSeconds, 1);
    group->addButton(ui.radioMilliseconds, 2);
    connect(group, &QButtonGroup::idClicked, ui.stackTime, &QStackedWidget::setCurrentIndex);
}

VideoSyncDlg::Editors VideoSyncDlg::vexaEditors() const
{
    return {ui.editVexaHours, ui.editVexaSeconds, ui.editVexaMilliseconds};
}

VideoSyncDlg::Editors VideoSyncDlg::videoEditors() const
{
    return {ui.editVideoHours, ui.editVideoSeconds, ui.editVideoMilliseconds};
}

// Spin boxes clamp what they cannot show; the time of day wraps at 24 hours.
void VideoSyncDlg::showTime(const Editors &editors, qint64 ms, const QWidget *changed)
{
    // The editor just edited keeps the user's entry; a null `changed` refreshes all three.
    if (editors.hours != changed) {
        const QSignalBlocker blocker(editors.hours);
        editors.hours->setTime(VideoSync::clockTime(ms));
    }
    if (editors.seconds != changed) {
        // Unblocked, setValue would run this editor's slot and store the truncated time: 1500 ms
        // shows as 1 and would come back as 1000 ms.
        const QSignalBlocker blocker(editors.seconds);
        editors.seconds->setValue(clampedToInt(ms / 1000));
    }
    if (editors.milliseconds != changed) {
        const QSignalBlocker blocker(editors.milliseconds);
        editors.milliseconds->setValue(clampedToInt(ms));
    }
}

void VideoSyncDlg::setTimes(qint64 vexaMs, qint64 videoMs)
{
    m_nVexaTime = vexaMs;
    m_nVideoTime = videoMs;
    showTime(vexaEditors(), vexaMs);
    showTime(videoEditors(), videoMs);
}

void VideoSyncDlg::setFormat(int format)
{
    if (format < 1 || format > 3)
        return;
    QRadioButton *const radios[] = {ui.radioHours, ui.radioSeconds, ui.radioMilliseconds};
    radios[format - 1]->setChecked(true);
    // setChecked does not emit idClicked, so the page has to be turned here as well.
    ui.stackTime->setCurrentIndex(format - 1);
}

int VideoSyncDlg::format() const
{
    const int page = ui.stackTime->currentIndex();
    return page >= 0 && page <= 2 ? page + 1 : 1;
}

void VideoSyncDlg::on_editVexaHours_timeChanged(QTime time)
{
    // A time of day yields 0 to 86399999 ms, so an edit here drops whole days held before.
    m_nVexaTime = QTime(0, 0, 0, 0).msecsTo(time);
    showTime(vexaEditors(), m_nVexaTime, ui.editVexaHours);
}

void VideoSyncDlg::on_editVexaSeconds_valueChanged(int val)
{
    // Widened before multiplying, as an int would overflow above 2147483 s.
    m_nVexaTime = qint64(val) * 1000;
    showTime(vexaEditors(), m_nVexaTime, ui.editVexaSeconds);
}

void VideoSyncDlg::on_editVexaMilliseconds_valueChanged(int val)
{
    m_nVexaTime = val;
    showTime(vexaEditors(), m_nVexaTime, ui.editVexaMilliseconds);
}

void VideoSyncDlg::on_editVideoHours_timeChanged(QTime time)
{
    m_nVideoTime = QTime(0, 0, 0, 0).msecsTo(time);
    showTime(videoEditors(), m_nVideoTime, ui.editVideoHours);
}

void VideoSyncDlg::on_editVideoSeconds_valueChanged(int val)
{
    m_nVideoTime = qint64(val) * 1000;
    showTime(videoEditors(), m_nVideoTime, ui.editVideoSeconds);
}

void VideoSyncDlg::on_editVideoMilliseconds_valueChanged(int val)
{
    m_nVideoTime = val;
    showTime(videoEditors(), m_nVideoTime, ui.editVideoMilliseconds);
}

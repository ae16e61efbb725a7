/*
 * Builds and runs a panel of clickable lamps that show and edit the bits of a status word.
 * Choosing a model deletes the old lamps and lays out new ones on two stacked pages, with
 * positions, colours and bit values taken from GlintorStimuli. Setting a status lights lamps from
 * the number without a signal; a user's click goes the other way, changing lamps first and then
 * recomputing the number from them before the signals go out. Both directions work on the lamps of
 * the side shown, so the side has to be right before a status is applied.
 */
#include "glstimuliframe.h"

#include "led.h"
#include "plotmath.h"

#include <QGridLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using GS = GlintorStimuli;

// Object name that buildGrid gives its lamps and stimuliClicked checks on the sender, so both must
// use this constant.
const QString ledName = QStringLiteral("LED");

struct LampColors
{
    QColor lit;
    QColor dark;
};

// The dark shade is the lit colour at a third of its strength (255 becomes 85), so an unlit lamp
// still shows its hue. Colours without a case of their own come out white.
LampColors lampColors(GS::StimuliColor color)
{
    switch (color) {
    case GS::ColorRed:
        return {QColor(255, 0, 0), QColor(85, 0, 0)};
    case GS::ColorGreen:
        return {QColor(0, 255, 0), QColor(0, 85, 0)};
    default:
        return {QColor(255, 255, 255), QColor(85, 85, 85)};
    }
}

const QColor lampBorder(0, 0, 64);

// The horizontal flag is assigned first and the vertical one is then or-ed in, so HorzLeft with
// VertTop gives AlignLeft | AlignTop. A value without a case adds no flag for its direction.
Qt::Alignment alignment(GS::StimuliHorzAlign horz, GS::StimuliVertAlign vert)
{
    Qt::Alignment a;
    switch (horz) {
    case GS::HorzLeft:
        a = Qt::AlignLeft;
        break;
    case GS::HorzCenter:
        a = Qt::AlignHCenter;
        break;
    case GS::HorzRight:
        a = Qt::AlignRight;
        break;
    }
    switch (vert) {
    case GS::VertTop:
        a |= Qt::AlignTop;
        break;
    case GS::VertCenter:
        a |= Qt::AlignVCenter;
        break;
    case GS::VertBottom:
        a |= Qt::AlignBottom;
        break;
    }
    return a;
}

bool isModel(GS::SensorType type)
{
    // The model count doubles as the highest accepted value, so a change to the numbering of the
    // enumeration has to keep the two in step.
    return type >= GS::Model1 && type <= GS::sensorTypeCount();
}

} // namespace

GlStimuliFrame::GlStimuliFrame(QWidget *parent)
    : QFrame(parent)
{
    setAutoFillBackground(true);
    m_pStack = new QStackedWidget(this);
    m_pRightPage = new QFrame;
    m_pLeftPage = new QFrame;
    m_pStack->addWidget(m_pRightPage);
    m_pStack->addWidget(m_pLeftPage);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pStack);

    // buildGrid reads this size, so it is set before the first model is chosen. The stack and its
    // two pages must exist by then as well.
    m_sizeStimulus = QSize(16, 16);
    setSensorType(GS::Model1);
    setBkgColor(Qt::black);
    setStimuliStatus(0);
    m_bEditable = true;
}

GlStimuliFrame::~GlStimuliFrame() = default;

void GlStimuliFrame::setSensorType(int n)
{
    setSensorType(GS::int2sensorType(n));
}

void GlStimuliFrame::setSensorType(GlintorStimuli::SensorType type)
{
    // A rejected type returns before anything is torn down, so the current lamps, side and status
    // stay as they were.
    if (!isModel(type))
        return;
    m_eSensor = type;

    // Deleting a layout does not delete the widgets it arranged, so the lamps are removed
    // separately. The old layouts have to go too, because Qt does not install a second layout on a
    // widget that already has one.
    removeLeds(m_ledsRight);
    removeLeds(m_ledsLeft);
    delete m_pRightPage->layout();
    delete m_pLeftPage->layout();
    auto *rightGrid = new QGridLayout(m_pRightPage);
    auto *leftGrid = new QGridLayout(m_pLeftPage);

    buildGrid(GS::RightSide, m_ledsRight, rightGrid, m_pRightPage);
    if (GS::isDoubleSided(type))
        buildGrid(GS::LeftSide, m_ledsLeft, leftGrid, m_pLeftPage);

    // The side is reset before the status is applied, because setStimuliStatus picks its lamps
    // through currentLeds. With LeftSide kept from a double-sided model, a single-sided one would
    // offer an empty list.
    m_eSensorSide = GS::RightSide;
    m_pStack->setCurrentWidget(m_pRightPage);
    setStimuliStatus(0);
    adjustSize();
    updateGeometry();
}

void GlStimuliFrame::setSensorType(QString name)
{
    // The text is tried as a token first and as a display name only if that fails. The result
    // still passes the model check of the enum overload.
    GS::SensorType type = GS::string2sensorType(name);
    if (type == GS::UnknownSensor)
        type = GS::name2sensorType(name);
    setSensorType(type);
}

void GlStimuliFrame::removeLeds(QVector<Led *> &leds)
{
    // The list is cleared right after the lamps are deleted so that no dangling pointers stay
    // behind for currentLeds to hand out.
    qDeleteAll(leds);
    leds.clear();
}

void GlStimuliFrame::buildGrid(GlintorStimuli::SensorSide side, QVector<Led *> &leds,
                               QGridLayout *grid, QFrame *page)
{
    const int n = GS::stimuliCount(m_eSensor, side);
    // A lamp's index in this list is also the index GlintorStimuli uses for its place, colour and
    // status bit, so the order must not change later.
    leds.resize(n);
    for (int i = 0; i < n; ++i) {
        Led *led = new Led(page);
        leds[i] = led;
        led->setObjectName(ledName);
        led->setState(Led::Off);
        led->setMinimumSize(m_sizeStimulus);
        const LampColors colors = lampColors(GS::stimuliColor(i, m_eSensor, side));
        led->setColor(colors.lit, colors.dark, lampBorder);
        grid->addWidget(led, GS::stimuliRow(i, m_eSensor, side), GS::stimuliCol(i, m_eSensor, side),
                        alignment(GS::stimuliHorzAlign(i, m_eSensor, side),
                                  GS::stimuliVertAlign(i, m_eSensor, side)));
    }
    if (!leds.isEmpty()) {
        // Empty cells keep the size of a lamp.
        const QSize cell = leds.first()->minimumSize();
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowMinimumHeight(row, cell.height());
        for (int col = 0; col < grid->columnCount(); ++col)
            grid->setColumnMinimumWidth(col, cell.width());
    }
    // Qt drops these connections when a lamp is deleted, so rebuilding the grid needs no
    // disconnect.
    for (Led *led : qAsConst(leds)) {
        connect(led, &Led::sigMouseReleaseEvent, this, &GlStimuliFrame::stimuliClicked);
        connect(led, &Led::sigMouseDoubleClickEvent, this, &GlStimuliFrame::stimuliDoubleClicked);
    }
}

void GlStimuliFrame::setSensorSide(GlintorStimuli::SensorSide side)
{
    if (side != GS::SideNotUsed && side != GS::LeftSide && side != GS::RightSide)
        return;
    // A model without a left side shows an empty left page.
    m_eSensorSide = side;
    // SideNotUsed shows the right page, matching the choice currentLeds makes. The lamps of the
    // hidden side keep their states, and no signal reports the status read from the new side.
    m_pStack->setCurrentWidget(side == GS::LeftSide ? m_pLeftPage : m_pRightPage);
    m_nStimuliStatus = checkStimuliStatus();
}

void GlStimuliFrame::setBkgColor(QColor color)
{
    // Only the active and inactive colour groups change, so a disabled panel keeps its former
    // background. The constructor's setAutoFillBackground is what gets the colour painted.
    m_eBkgColor = color;
    QPalette pal = palette();
    pal.setBrush(QPalette::Active, QPalette::Window, QBrush(color));
    pal.setBrush(QPalette::Inactive, QPalette::Window, QBrush(color));
    setPalette(pal);
}

void GlStimuliFrame::setStimulusSize(QSize size)
{
    // A lamp's minimum size: neither negative nor larger than a widget can be.
    size = QSize(boundedPixels(size.width()), boundedPixels(size.height()));
    m_sizeStimulus = size;
    for (Led *led : qAsConst(m_ledsLeft))
        led->setMinimumSize(size);
    for (Led *led : qAsConst(m_ledsRight))
        led->setMinimumSize(size);
    adjustSize();
    updateGeometry();
}

QVector<Led *> &GlStimuliFrame::currentLeds()
{
    return m_eSensorSide == GS::LeftSide ? m_ledsLeft : m_ledsRight;
}

void GlStimuliFrame::setStimuliStatus(int status)
{
    // The word is stored as given, even where bits have no lamp. Such bits are lost once
    // checkStimuliStatus rebuilds the word from the lamps.
    m_nStimuliStatus = status;
    const QVector<Led *> &leds = currentLeds();
    const int n = qMin(GS::stimuliCount(m_eSensor), leds.size());
    for (int i = 0; i < n; ++i)
        leds[i]->setState(GS::isStimuliActive(i, status, m_eSensor) ? Led::On : Led::Off);
}

void GlStimuliFrame::setStimuliStatus(QString status)
{
    bool ok = false;
    // This is the locale emitStatus formats with, so text sent by the one-string signal can be
    // read back here.
    const int value = QLocale().toInt(status, &ok);
    setStimuliStatus(ok ? value : 0);
}

void GlStimuliFrame::setEditable(bool bEditable)
{
    // This gates the mouse handlers only; the setters still change lamps on a locked panel.
    m_bEditable = bEditable;
}

int GlStimuliFrame::checkStimuliStatus()
{
    const QVector<Led *> &leds = currentLeds();
    const int n = qMin(GS::stimuliCount(m_eSensor), leds.size());
    int status = 0;
    for (int i = 0; i < n; ++i) {
        // Bits are or-ed rather than added, so lamps that share a bit count once: lit lamps worth
        // 1, 2 and 2 give 3, not 5.
        if (leds[i]->state() == Led::On)
            status |= GS::stimuliActiveValue(i, m_eSensor, m_eSensorSide);
    }
    return status;
}

void GlStimuliFrame::emitStatus()
{
    // The member is updated before the first signal so that a slot calling stimuliStatus() sees
    // the new value. The local copy keeps the three signals consistent even if a slot sets another
    // status in between. For 10 they carry 10, "10", and the pair "0x0A" and "10".
    m_nStimuliStatus = checkStimuliStatus();
    const int status = m_nStimuliStatus;
    emit sigStimuliStatusChanged(status);
    emit sigStimuliStatusChanged(QLocale().toString(status));
    emit sigStimuliStatusChanged(
        QStringLiteral("0x") + QString::number(status, 16).toUpper().rightJustified(2, QLatin1Char('0')),
        QString::number(status));
}

void GlStimuliFrame::toggleAll()
{
    for (Led *led : qAsConst(currentLeds()))
        led->toggle();
}

void GlStimuliFrame::stimuliClicked(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (!m_bEditable || button != Qt::LeftButton)
        return;
    // sender() is valid only while a signal is being delivered, so a direct call of this slot ends
    // here.
    Led *led = qobject_cast<Led *>(sender());
    if (!led || led->objectName() != ledName)
        return;
    led->toggle();
    // Lamps bound to the same status bit (the two green ones of one model)
    // follow each other.
    for (const QVector<Led *> *leds : {&m_ledsRight, &m_ledsLeft}) {
        // A lamp belongs to one of the two lists, so the other gives -1 and is skipped.
        const int index = leds->indexOf(led);
        if (index < 0)
            continue;
        const int bit = GS::stimuliActiveValue(index, m_eSensor);
        for (int i = 0; i < leds->size(); ++i) {
            // The partner takes over the clicked lamp's state instead of toggling, which brings
            // the pair together even if they differed before. A value of 0 marks no bit, so such
            // lamps are not tied to each other.
            if (i != index && bit != 0 && GS::stimuliActiveValue(i, m_eSensor) == bit)
                leds->at(i)->setState(led->state());
        }
    }
    emitStatus();
}

void GlStimuliFrame::stimuliDoubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers)
{
    // Serves double clicks reported by a lamp; mouseDoubleClickEvent does the same for those that
    // reach the frame itself.
    if (!m_bEditable || button != Qt::LeftButton)
        return;
    toggleAll();
    emitStatus();
}

void GlStimuliFrame::mouseDoubleClickEvent(QMouseEvent *e)
{
    // Double clicks the panel does not use go on to the base class for Qt's default handling.
    if (!m_bEditable || e->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(e);
        return;
    }
    toggleAll();
    emitStatus();
}

QSize GlStimuliFrame::gridSize() const
{
    const auto *grid = qobject_cast<const QGridLayout *>(m_pRightPage->layout());
    // Qt can report a negative spacing when no single value applies, so it is raised to 0 before
    // entering the sum.
    const int hs = grid ? qMax(0, grid->horizontalSpacing()) : 0;
    const int vs = grid ? qMax(0, grid->verticalSpacing()) : 0;
    const QMargins m = grid ? grid->contentsMargins() : QMargins();
    const int cols = GS::colCount(m_eSensor);
    const int rows = GS::rowCount(m_eSensor);
    // Spacing lies only between cells, hence one is taken off again. Four columns of 16 pixels
    // with spacing 6 and margins of 9 give 4 * 22 - 6 + 18 = 100.
    return QSize(cols * (m_sizeStimulus.width() + hs) - hs + m.left() + m.right(),
                 rows * (m_sizeStimulus.height() + vs) - vs + m.top() + m.bottom());
}

QSize GlStimuliFrame::sizeHint() const
{
    return gridSize();
}

QSize GlStimuliFrame::minimumSizeHint() const
{
    return gridSize();
}

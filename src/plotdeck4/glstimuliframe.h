#ifndef GLSTIMULIFRAME_H
#define GLSTIMULIFRAME_H

#include "glintorstimuli.h"
#include "plotdeck4_global.h"

#include <QColor>
#include <QFrame>
#include <QSize>
#include <QVector>

class Led;
class QGridLayout;
class QStackedWidget;

// The stimulus lamps of one recorder model as a grid of lamps bound to the
// bits of the stimulus status word. A client sets the model and a status
// word; while the panel is editable the user switches lamps with the left
// button (a double click inverts them all) and the panel reports the new
// status word. Double-sided models have a second grid for the left side.
class PLOTDECK4_EXPORT GlStimuliFrame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(GlintorStimuli::SensorType m_eSensor READ sensorType WRITE setSensorType)
    Q_PROPERTY(GlintorStimuli::SensorSide m_eSensorSide READ sensorSide WRITE setSensorSide)
    Q_PROPERTY(QSize m_sizeStimulus READ stimulusSize WRITE setStimulusSize)
    Q_PROPERTY(QColor m_eBkgColor READ bkgColor WRITE setBkgColor)
    Q_PROPERTY(int m_nStimuliStatus READ stimuliStatus WRITE setStimuliStatus)
    Q_PROPERTY(bool m_bEditable READ editable WRITE setEditable)

public:
    explicit GlStimuliFrame(QWidget *parent = nullptr);
    ~GlStimuliFrame() override;

    GlintorStimuli::SensorType sensorType() const { return m_eSensor; }
    GlintorStimuli::SensorSide sensorSide() const { return m_eSensorSide; }
    const QSize &stimulusSize() const { return m_sizeStimulus; }
    const QColor &bkgColor() const { return m_eBkgColor; }
    int stimuliStatus() const { return m_nStimuliStatus; }
    bool editable() const { return m_bEditable; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The setters uic calls for the form properties.
    PLOTDECK4_FORM_SETTER(setM_eSensor, setSensorType, GlintorStimuli::SensorType)
    PLOTDECK4_FORM_SETTER(setM_eSensorSide, setSensorSide, GlintorStimuli::SensorSide)
    PLOTDECK4_FORM_SETTER(setM_sizeStimulus, setStimulusSize, const QSize &)
    PLOTDECK4_FORM_SETTER(setM_eBkgColor, setBkgColor, const QColor &)
    PLOTDECK4_FORM_SETTER(setM_nStimuliStatus, setStimuliStatus, int)
    PLOTDECK4_FORM_SETTER(setM_bEditable, setEditable, bool)

signals:
    void sigStimuliStatusChanged(int status);
    void sigStimuliStatusChanged(QString status);
    void sigStimuliStatusChanged(QString hexStatus, QString decStatus);

public slots:
    // Counts the models from 0 (0 is the first model).
    void setSensorType(int n);
    // Rebuilds the lamps for the model, shows its right side, all dark.
    void setSensorType(GlintorStimuli::SensorType type);
    // A model token or display name.
    void setSensorType(QString name);
    // Shows that side's grid; the status then reads what its lamps show.
    void setSensorSide(GlintorStimuli::SensorSide side);
    void setBkgColor(QColor color);
    void setStimulusSize(QSize size);
    // Sets the lamps of the side shown; emits nothing.
    void setStimuliStatus(int status);
    // A decimal number in the default locale; anything else applies 0.
    void setStimuliStatus(QString status);
    void setEditable(bool bEditable);

private slots:
    void stimuliClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void stimuliDoubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

private:
    void mouseDoubleClickEvent(QMouseEvent *e) override;

    void buildGrid(GlintorStimuli::SensorSide side, QVector<Led *> &leds, QGridLayout *grid,
                   QFrame *page);
    static void removeLeds(QVector<Led *> &leds);
    QVector<Led *> &currentLeds();
    void toggleAll();
    int checkStimuliStatus();
    // Takes the status the lamps show and reports it.
    void emitStatus();
    QSize gridSize() const;

    GlintorStimuli::SensorType m_eSensor = GlintorStimuli::UnknownSensor;
    GlintorStimuli::SensorSide m_eSensorSide = GlintorStimuli::RightSide;
    QVector<Led *> m_ledsRight;
    QVector<Led *> m_ledsLeft;
    QStackedWidget *m_pStack = nullptr;
    QFrame *m_pRightPage = nullptr;
    QFrame *m_pLeftPage = nullptr;
    QColor m_eBkgColor;
    QSize m_sizeStimulus;
    int m_nStimuliStatus = 0;
    bool m_bEditable = true;
};

#endif // GLSTIMULIFRAME_H

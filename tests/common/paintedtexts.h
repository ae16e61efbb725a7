#ifndef PAINTEDTEXTS_H
#define PAINTEDTEXTS_H

// The texts a widget paints, in painting order: the widget is rendered onto
// a device whose paint engine keeps every text it is asked to draw (and
// draws nothing), so tests can read scale numbers, titles and labels.

#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <functional>

class QPainter;
class QWidget;

QStringList paintedTexts(QWidget *widget);

// Each text with the box it takes in the widget: its advance width by its
// ascent and descent about the baseline.
struct PaintedText
{
    QString text;
    QRectF box;
};
QVector<PaintedText> paintedTextBoxes(QWidget *widget);
// The same for what paint draws on a device of that size.
QVector<PaintedText> paintedTextBoxes(const QSize &size,
                                      const std::function<void(QPainter &)> &paint);

#endif // PAINTEDTEXTS_H

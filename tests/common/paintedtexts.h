#ifndef PAINTEDTEXTS_H
#define PAINTEDTEXTS_H

// The texts a widget paints, in painting order: the widget is rendered onto
// a device whose paint engine keeps every text it is asked to draw (and
// draws nothing), so tests can read scale numbers, titles and labels.

#include <QStringList>

class QWidget;

QStringList paintedTexts(QWidget *widget);

#endif // PAINTEDTEXTS_H

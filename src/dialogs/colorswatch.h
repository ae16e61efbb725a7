#ifndef COLORSWATCH_H
#define COLORSWATCH_H

// A widget whose active window colour shows a chosen colour (the colour
// samples of the label and template dialogs).

#include <QColor>

class QWidget;

QColor swatchColor(const QWidget *swatch);
void setSwatchColor(QWidget *swatch, const QColor &color);

#endif // COLORSWATCH_H

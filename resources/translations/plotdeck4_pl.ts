<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>MultiPlot</name>
    <message>
        <location filename="../../src/plotdeck4/multiplot.cpp" line="302"/>
        <source>no data to draw</source>
        <translation>brak danych do narysowania</translation>
    </message>
</context>
<context>
    <name>VexaLabel</name>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="13"/>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="13"/>
        <source>Signal line</source>
        <translation>Linia sygnału</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="14"/>
        <source>Time line</source>
        <translation>Linia czasu</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="14"/>
        <source>Signal period</source>
        <translation>Okres sygnału</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="15"/>
        <source>Time period</source>
        <translation>Okres czasu</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="196"/>
        <source>Unknown label type</source>
        <translation>Nieznany typ etykiety</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>MultiPlot</name>
    <message>
        <location filename="../../src/plotdeck4/multiplot.cpp" line="363"/>
        <source>no data to draw</source>
        <translation>brak danych do narysowania</translation>
    </message>
</context>
<context>
    <name>OnlineStrip</name>
    <message>
        <location filename="../../src/plotdeck4/onlinestrip_layout.cpp" line="14"/>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
</context>
<context>
    <name>VexaLabel</name>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="17"/>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="17"/>
        <source>Signal line</source>
        <translation>Linia sygnału</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="18"/>
        <source>Time line</source>
        <translation>Linia czasu</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="18"/>
        <source>Signal period</source>
        <translation>Okres sygnału</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="19"/>
        <source>Time period</source>
        <translation>Okres czasu</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/vexalabel.cpp" line="209"/>
        <source>Unknown label type</source>
        <translation>Nieznany typ etykiety</translation>
    </message>
</context>
<context>
    <name>VisualTarget</name>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="65"/>
        <source>Horizontal line</source>
        <translation>Linia pozioma</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="67"/>
        <source>Vertical line</source>
        <translation>Linia pionowa</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="69"/>
        <source>Cross</source>
        <translation>Krzyż</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="71"/>
        <source>Cross with gap</source>
        <translation>Krzyż z przerwą</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="73"/>
        <source>Crosshair</source>
        <translation>Celownik</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="75"/>
        <source>Circle</source>
        <translation>Koło</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="77"/>
        <source>Square</source>
        <translation>Kwadrat</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="79"/>
        <source>Circle 3D</source>
        <translation>Koło 3D</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="81"/>
        <source>Square 3D</source>
        <translation>Kwadrat 3D</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="83"/>
        <source>Picture</source>
        <translation>Obraz</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="85"/>
        <source>Unknown shape (%1)</source>
        <translation>Nieznany kształt (%1)</translation>
    </message>
    <message>
        <location filename="../../src/plotdeck4/visualtarget.cpp" line="91"/>
        <source>Invalid visual target shape index</source>
        <translation>Nieprawidłowy indeks kształtu celu wzrokowego</translation>
    </message>
</context>
</TS>

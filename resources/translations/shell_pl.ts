<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>PlotPicture</name>
    <message>
        <location filename="../../src/shell/plotpicture.cpp" line="83"/>
        <source>The plots shown cannot be drawn in %1 x %2 pixels: they need at least %3 x %4 pixels. No picture was written.</source>
        <translation>Widocznych wykresów nie można narysować w %1 x %2 pikseli: potrzebują co najmniej %3 x %4 pikseli. Nie zapisano obrazu.</translation>
    </message>
</context>
<context>
    <name>PlotPrint</name>
    <message>
        <location filename="../../src/shell/pagetoosmall.cpp" line="39"/>
        <source>The plots shown cannot be drawn on this page of %1 x %2 mm: they need a page of at least %3 x %4 mm.</source>
        <translation>Pokazanych wykresów nie można narysować na tej stronie o wymiarach %1 x %2 mm: potrzebują strony co najmniej %3 x %4 mm.</translation>
    </message>
    <message>
        <location filename="../../src/shell/pagetoosmall.cpp" line="35"/>
        <source>The plots shown cannot be drawn on this page of %1 x %2 mm turned landscape: they need a page of at least %3 x %4 mm turned landscape.</source>
        <translation>Pokazanych wykresów nie można narysować na tej stronie o wymiarach %1 x %2 mm obróconej poziomo: potrzebują strony co najmniej %3 x %4 mm obróconej poziomo.</translation>
    </message>
    <message>
        <location filename="../../src/shell/pagetoosmall.cpp" line="48"/>
        <source>Nothing was printed.</source>
        <translation>Nic nie zostało wydrukowane.</translation>
    </message>
</context>
<context>
    <name>PrintOutput</name>
    <message>
        <location filename="../../src/shell/printoutput.cpp" line="84"/>
        <source>The printout could not be written whole into the folder %1.</source>
        <translation>Wydruku nie udało się zapisać w całości w folderze %1.</translation>
    </message>
    <message>
        <location filename="../../src/shell/printoutput.cpp" line="85"/>
        <source>The printout could not be written whole into the folder %1 (%2).</source>
        <translation>Wydruku nie udało się zapisać w całości w folderze %1 (%2).</translation>
    </message>
    <message>
        <location filename="../../src/shell/printoutput.cpp" line="117"/>
        <source>The print queue did not take the printout.</source>
        <translation>Kolejka drukarki nie przyjęła wydruku.</translation>
    </message>
</context>
<context>
    <name>PrintQueue</name>
    <message>
        <location filename="../../src/shell/printqueue.cpp" line="21"/>
        <source>No printer was chosen.</source>
        <translation>Nie wybrano drukarki.</translation>
    </message>
</context>
<context>
    <name>QProgressDialog</name>
    <message>
        <location filename="../../src/shell/lockwaiting.cpp" line="42"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
</TS>

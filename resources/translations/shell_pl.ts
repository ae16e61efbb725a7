<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>PrintOutput</name>
    <message>
        <location filename="../../src/shell/printoutput.cpp" line="92"/>
        <source>The printout could not be written whole into the folder %1.</source>
        <translation>Wydruku nie udało się zapisać w całości w folderze %1.</translation>
    </message>
    <message>
        <location filename="../../src/shell/printoutput.cpp" line="93"/>
        <source>The printout could not be written whole into the folder %1 (%2).</source>
        <translation>Wydruku nie udało się zapisać w całości w folderze %1 (%2).</translation>
    </message>
    <message>
        <location filename="../../src/shell/printoutput.cpp" line="125"/>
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
<context>
    <name>RecordingLockNotice</name>
    <message>
        <location filename="../../src/shell/recordinglocknotice.cpp" line="16"/>
        <source>No lock can be made beside the file &quot;%1&quot;, so it is written without one: another run of the program writing the same file at the same time may undo this change.</source>
        <translation>Obok pliku &quot;%1&quot; nie można utworzyć blokady, więc jest on zapisywany bez niej: inne uruchomienie programu zapisujące ten sam plik w tym samym czasie może cofnąć tę zmianę.</translation>
    </message>
</context>
</TS>

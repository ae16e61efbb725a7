<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>SaccadeCenter</name>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="41"/>
        <source>The file cannot be opened yet: this version of the Saccades browser does not read saccade files.
%1</source>
        <translation>Nie można jeszcze otworzyć pliku: ta wersja przeglądarki sakkad nie odczytuje plików sakkad.
%1</translation>
    </message>
</context>
<context>
    <name>SaccadeCenterBase</name>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="14"/>
        <source>Saccades browser</source>
        <translation>Przeglądarka sakkad</translation>
    </message>
</context>
</TS>

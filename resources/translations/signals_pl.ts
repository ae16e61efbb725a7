<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>ReviewFrame</name>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="39"/>
        <source>The file cannot be opened yet: this version of the Signals browser does not read data files.
%1</source>
        <translation>Nie można jeszcze otworzyć pliku: ta wersja przeglądarki sygnałów nie odczytuje plików danych.
%1</translation>
    </message>
</context>
<context>
    <name>ReviewFrameBase</name>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="14"/>
        <source>Signals browser</source>
        <translation>Przeglądarka sygnałów</translation>
    </message>
</context>
</TS>

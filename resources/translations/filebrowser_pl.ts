<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>VodaDiviDidazuBase</name>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="14"/>
        <source>File browser</source>
        <translation>Przeglądarka plików</translation>
    </message>
</context>
</TS>

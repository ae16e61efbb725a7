<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>BlinksDetectParams</name>
    <message>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="87"/>
        <source>Select blinks detection profile</source>
        <translation>Wybierz profil wykrywania mrugnięć</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="88"/>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="103"/>
        <source>Blinks detection profile (*.bdp);;All files (*)</source>
        <translation>Profil wykrywania mrugnięć (*.bdp);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="102"/>
        <source>Select blinks detection profile name</source>
        <translation>Wybierz nazwę profilu wykrywania mrugnięć</translation>
    </message>
</context>
<context>
    <name>BlinksDetectParamsBase</name>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="14"/>
        <source>Blinks detection parameters</source>
        <translation>Parametry wykrywania mrugnięć</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="40"/>
        <source>Load profile</source>
        <translation>Wczytaj profil</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="43"/>
        <source>Load</source>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="59"/>
        <source>Save current profile</source>
        <translation>Zapisz bieżący profil</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="62"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="114"/>
        <source>1st peak minimum velocity [deg/s]</source>
        <translation>Minimalna prędkość 1. szczytu [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="143"/>
        <source>2nd peak minimum velocity [deg/s]</source>
        <translation>Minimalna prędkość 2. szczytu [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="172"/>
        <source>Maximum peaks distance [ms]</source>
        <translation>Maksymalny odstęp szczytów [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="211"/>
        <source>Initial (zero) velocity [deg/s]</source>
        <translation>Prędkość początkowa (zerowa) [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="253"/>
        <source>Minimum amplitude [deg]</source>
        <translation>Minimalna amplituda [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="282"/>
        <source>Minimum amplitude relation</source>
        <translation>Minimalny stosunek amplitud</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="311"/>
        <source>Maximum amplitude relation</source>
        <translation>Maksymalny stosunek amplitud</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="353"/>
        <source>Minimum duration [ms]</source>
        <translation>Minimalny czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="379"/>
        <source>Maximum duration [ms]</source>
        <translation>Maksymalny czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparamsbase.ui" line="413"/>
        <source>Defaults</source>
        <translation>Domyślne</translation>
    </message>
</context>
<context>
    <name>ProfileFileDialogs</name>
    <message>
        <location filename="../../src/saccades/profilefiledialogs.cpp" line="34"/>
        <source>The file %1 already exists! Would you like to overwrite it?</source>
        <translation>Plik %1 już istnieje! Czy chcesz go nadpisać?</translation>
    </message>
</context>
<context>
    <name>SaccDetectParams</name>
    <message>
        <location filename="../../src/saccades/saccdetectparams.cpp" line="130"/>
        <source>Select saccade detection profile</source>
        <translation>Wybierz profil wykrywania sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparams.cpp" line="131"/>
        <location filename="../../src/saccades/saccdetectparams.cpp" line="148"/>
        <source>Saccade detection profile (*.sdp);;All files (*)</source>
        <translation>Profil wykrywania sakkad (*.sdp);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparams.cpp" line="147"/>
        <source>Select saccade detection profile name</source>
        <translation>Wybierz nazwę profilu wykrywania sakkad</translation>
    </message>
</context>
<context>
    <name>SaccDetectParamsBase</name>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="14"/>
        <source>Saccades detection parameters</source>
        <translation>Parametry wykrywania sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="40"/>
        <source>Load profile</source>
        <translation>Wczytaj profil</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="43"/>
        <source>Load</source>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="59"/>
        <source>Save current profile</source>
        <translation>Zapisz bieżący profil</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="62"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="114"/>
        <source>Minimum fixation [ms]</source>
        <translation>Minimalna fiksacja [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="140"/>
        <source>Minimum duration [ms]</source>
        <translation>Minimalny czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="166"/>
        <source>Maximum duration [ms]</source>
        <translation>Maksymalny czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="205"/>
        <source>Initial velocity [deg/s]</source>
        <translation>Prędkość początkowa [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="228"/>
        <source>Minimum peak velocity [deg/s]</source>
        <translation>Minimalna prędkość szczytowa [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="251"/>
        <source>Minimum acceleration [deg/s&lt;sup&gt;2&lt;/sup&gt;]</source>
        <translation>Minimalne przyspieszenie [deg/s&lt;sup&gt;2&lt;/sup&gt;]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="280"/>
        <source>Minimum amplitude [deg]</source>
        <translation>Minimalna amplituda [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="303"/>
        <source>Maximum amplitude [deg]</source>
        <translation>Maksymalna amplituda [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparamsbase.ui" line="334"/>
        <source>Defaults</source>
        <translation>Domyślne</translation>
    </message>
</context>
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

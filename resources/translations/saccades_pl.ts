<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>BlinksDetectParams</name>
    <message>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="89"/>
        <source>Select blinks detection profile</source>
        <translation>Wybierz profil wykrywania mrugnięć</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="90"/>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="106"/>
        <source>Blinks detection profile (*.bdp);;All files (*)</source>
        <translation>Profil wykrywania mrugnięć (*.bdp);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/blinksdetectparams.cpp" line="105"/>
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
    <name>MainSequenceProfile</name>
    <message>
        <location filename="../../src/saccades/mainsequence.cpp" line="157"/>
        <source>deg/s</source>
        <translation>deg/s</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequence.cpp" line="158"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequence.cpp" line="161"/>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile.cpp" line="54"/>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="20"/>
        <source>Main sequence diagram</source>
        <translation>Wykres sekwencji głównej</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile.cpp" line="55"/>
        <location filename="../../src/saccades/mainsequenceprofile.cpp" line="163"/>
        <source>Amplitude [deg]</source>
        <translation>Amplituda [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile.cpp" line="56"/>
        <location filename="../../src/saccades/mainsequenceprofile.cpp" line="196"/>
        <source>Peak velocity [deg/s]</source>
        <translation>Prędkość szczytowa [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile.cpp" line="196"/>
        <source>Duration [ms]</source>
        <translation>Czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="24"/>
        <source>Enter information text you want to be added on printing output</source>
        <translation>Wprowadź tekst informacji, który ma się znaleźć na wydruku</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="108"/>
        <source>Saccades file: %1</source>
        <translation>Plik sakkad: %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="110"/>
        <source>Vexa data file: %1</source>
        <translation>Plik danych Vexa: %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="113"/>
        <source>Information: %1</source>
        <translation>Informacja: %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="62"/>
        <source>both eye saccades</source>
        <translation>sakkady obu oczu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="64"/>
        <source>only left eye saccades</source>
        <translation>tylko sakkady lewego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="66"/>
        <source>only right eye saccades</source>
        <translation>tylko sakkady prawego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="51"/>
        <source>The main sequence diagram could not be printed.</source>
        <translation>Nie udało się wydrukować wykresu sekwencji głównej.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="135"/>
        <source>Enter output file name and type</source>
        <translation>Podaj nazwę i typ pliku wyjściowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="137"/>
        <source>The file %1 holds the saccades or the eye signals shown here and is not overwritten.</source>
        <translation>Plik %1 zawiera pokazane tu sakkady lub sygnały oczu i nie zostanie nadpisany.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofile_print.cpp" line="153"/>
        <source>Cannot write file %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/screenshotfiles.cpp" line="23"/>
        <source>Portable Network Graphic (*.png)</source>
        <translation>Obraz PNG (*.png)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/screenshotfiles.cpp" line="24"/>
        <source>JPEG file (*.jpg)</source>
        <translation>Plik JPEG (*.jpg)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/screenshotfiles.cpp" line="25"/>
        <source>Microsoft Windows bitmap (*.bmp)</source>
        <translation>Mapa bitowa Microsoft Windows (*.bmp)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/screenshotfiles.cpp" line="26"/>
        <source>XWindows bitmap (*.xpm)</source>
        <translation>Mapa bitowa XWindows (*.xpm)</translation>
    </message>
</context>
<context>
    <name>MainSequenceProfileBase</name>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="14"/>
        <source>Main sequence diagram</source>
        <translation>Wykres sekwencji głównej</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="53"/>
        <source>Y axis displays</source>
        <translation>Oś Y pokazuje</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="60"/>
        <source>peak velocity [deg/s]</source>
        <translation>prędkość szczytową [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="70"/>
        <source>duration [ms]</source>
        <translation>czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="93"/>
        <source>Current pointer values (X,Y)</source>
        <translation>Bieżące wartości wskaźnika (X,Y)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="172"/>
        <source>Show</source>
        <translation>Pokaż</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="179"/>
        <source>both eyes saccades</source>
        <translation>sakkady obu oczu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="189"/>
        <source>only left eye saccades</source>
        <translation>tylko sakkady lewego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="196"/>
        <source>only right eye saccades</source>
        <translation>tylko sakkady prawego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="222"/>
        <source>Screenshot</source>
        <translation>Zrzut ekranu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="232"/>
        <source>Print</source>
        <translation>Drukuj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/mainsequenceprofilebase.ui" line="242"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>ProfileFileDialogs</name>
    <message>
        <location filename="../../src/saccades/profilefiledialogs.cpp" line="49"/>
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
        <location filename="../../src/saccades/saccdetectparams.cpp" line="149"/>
        <source>Saccade detection profile (*.sdp);;All files (*)</source>
        <translation>Profil wykrywania sakkad (*.sdp);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccdetectparams.cpp" line="148"/>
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
    <name>SaccStatDlg</name>
    <message>
        <location filename="../../src/saccades/saccstatdlg.cpp" line="158"/>
        <source>Text file (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlg.cpp" line="159"/>
        <source>Any file (*)</source>
        <translation>Dowolny plik (*)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlg.cpp" line="164"/>
        <source>Select output file name</source>
        <translation>Wybierz nazwę pliku wyjściowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlg.cpp" line="175"/>
        <source>The file %1 holds the saccades or the eye signals shown here and is not overwritten.</source>
        <translation>Plik %1 zawiera pokazane tu sakkady lub sygnały oczu i nie zostanie nadpisany.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlg.cpp" line="186"/>
        <source>Cannot open file %1 for writing</source>
        <translation>Nie można otworzyć pliku %1 do zapisu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlg.cpp" line="189"/>
        <source>Cannot write file %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="29"/>
        <source>Duration [ms]</source>
        <translation>Czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="31"/>
        <source>Fixation [ms]</source>
        <translation>Fiksacja [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="33"/>
        <source>Amplitude [deg]</source>
        <translation>Amplituda [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="35"/>
        <source>Peak velocity [deg/s]</source>
        <translation>Prędkość szczytowa [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="40"/>
        <source>Mean</source>
        <translation>Średnia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="40"/>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="41"/>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="41"/>
        <source>Max</source>
        <translation>Maks</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="121"/>
        <source>Left eye saccades (%1)</source>
        <translation>Sakkady lewego oka (%1)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="124"/>
        <source>Right eye saccades (%1)</source>
        <translation>Sakkady prawego oka (%1)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="129"/>
        <source>Both eye saccades (%1)</source>
        <translation>Sakkady obu oczu (%1)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="139"/>
        <source>Statistic data sheet for</source>
        <translation>Arkusz danych statystycznych dla</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="142"/>
        <source>Saccades file</source>
        <translation>Plik sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatistics.cpp" line="144"/>
        <source>Eye signal file</source>
        <translation>Plik sygnału oczu</translation>
    </message>
</context>
<context>
    <name>SaccStatDlgBase</name>
    <message>
        <location filename="../../src/saccades/saccstatdlgbase.ui" line="14"/>
        <source>Saccades statistic</source>
        <translation>Statystyka sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlgbase.ui" line="56"/>
        <source>Saccades file</source>
        <translation>Plik sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlgbase.ui" line="88"/>
        <source>Eye signal file</source>
        <translation>Plik sygnału oczu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlgbase.ui" line="138"/>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlgbase.ui" line="148"/>
        <source>Export</source>
        <translation>Eksportuj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccstatdlgbase.ui" line="174"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>SaccadeCenter</name>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="104"/>
        <source>Right eye h position [deg]</source>
        <translation>Prawe oko, położenie poziome [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="105"/>
        <source>Right eye h velocity [deg/s]</source>
        <translation>Prawe oko, prędkość pozioma [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="106"/>
        <source>Right eye v position [deg]</source>
        <translation>Prawe oko, położenie pionowe [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="107"/>
        <source>Right eye v velocity [deg/s]</source>
        <translation>Prawe oko, prędkość pionowa [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="108"/>
        <source>Left eye h position [deg]</source>
        <translation>Lewe oko, położenie poziome [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="109"/>
        <source>Left eye h velocity [deg/s]</source>
        <translation>Lewe oko, prędkość pozioma [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="110"/>
        <source>Left eye v position [deg]</source>
        <translation>Lewe oko, położenie pionowe [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="111"/>
        <source>Left eye v velocity [deg/s]</source>
        <translation>Lewe oko, prędkość pionowa [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="153"/>
        <source>Begin [%1]</source>
        <translation>Początek [%1]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="154"/>
        <source>End [%1]</source>
        <translation>Koniec [%1]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="207"/>
        <source>There are unsaved changes in the current data!
What would you like to do?</source>
        <translation>Bieżące dane zawierają niezapisane zmiany!
Co chcesz zrobić?</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="223"/>
        <source>   Save changes</source>
        <translation>   Zapisz zmiany</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="223"/>
        <source>   Don&apos;t save changes</source>
        <translation>   Nie zapisuj zmian</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="232"/>
        <source>   Save changes and close</source>
        <translation>   Zapisz zmiany i zamknij</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="232"/>
        <source>   Don&apos;t save changes and close</source>
        <translation>   Nie zapisuj zmian i zamknij</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter.cpp" line="225"/>
        <location filename="../../src/saccades/saccadecenter.cpp" line="233"/>
        <source>   Cancel and go back to saccades browser</source>
        <translation>   Anuluj i wróć do przeglądarki sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="25"/>
        <source>Error while loading horizontal eye position samples!</source>
        <translation>Błąd podczas wczytywania próbek poziomej pozycji oka!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="26"/>
        <source>Error while loading vertical eye position samples!</source>
        <translation>Błąd podczas wczytywania próbek pionowej pozycji oka!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="27"/>
        <source>Error while loading horizontal left eye position samples!</source>
        <translation>Błąd podczas wczytywania próbek poziomej pozycji lewego oka!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="28"/>
        <source>Error while loading vertical left eye position samples!</source>
        <translation>Błąd podczas wczytywania próbek pionowej pozycji lewego oka!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="69"/>
        <source>The left eye signals cannot be used without the right eye vertical signal: binocular detection needs all four eye signals.</source>
        <translation>Sygnałów lewego oka nie można użyć bez sygnału pionowego prawego oka: wykrywanie obuoczne wymaga wszystkich czterech sygnałów oczu.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="83"/>
        <source>Signals %1 and %2 differ in sampling rate or length and cannot be analysed together.</source>
        <translation>Sygnały %1 i %2 różnią się częstotliwością próbkowania lub długością i nie mogą być analizowane razem.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="90"/>
        <source>Signal %1 has the calibration factor %2 and cannot be calibrated.</source>
        <translation>Sygnał %1 ma współczynnik kalibracji %2 i nie może zostać skalibrowany.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="96"/>
        <source>Signal %1 is too long to be loaded.</source>
        <translation>Sygnał %1 jest zbyt długi, aby go wczytać.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="210"/>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="142"/>
        <source>The file %1 changed while it was read.</source>
        <translation>Plik %1 zmienił się w trakcie odczytu.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="213"/>
        <source>The file %1 could not be read.</source>
        <translation>Nie można odczytać pliku %1.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="257"/>
        <source>Calibration factor not entered. Cannot proceed.</source>
        <translation>Nie podano współczynnika kalibracji. Nie można kontynuować.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/eyesignalloader.cpp" line="288"/>
        <location filename="../../src/saccades/eyesignalmemory.cpp" line="62"/>
        <source>There is not enough memory to load the eye signals.</source>
        <translation>Za mało pamięci, aby wczytać sygnały oczu.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="45"/>
        <source>   Save changes and detect</source>
        <translation>   Zapisz zmiany i wykryj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="45"/>
        <source>   Don&apos;t save changes and detect</source>
        <translation>   Nie zapisuj zmian i wykryj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="46"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="25"/>
        <source>   Cancel and go back to the current data</source>
        <translation>   Anuluj i wróć do bieżących danych</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="50"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="82"/>
        <source>Select vexa data file</source>
        <translation>Wybierz plik danych vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="51"/>
        <source>Vexa data (*.vexa)</source>
        <translation>Dane vexa (*.vexa)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="51"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="29"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="84"/>
        <source>All files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="62"/>
        <source>Cannot read header - probably this is not valid vexa binary data file</source>
        <translation>Nie można odczytać nagłówka - prawdopodobnie nie jest to poprawny binarny plik danych vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="69"/>
        <source>The file you are trying to open does not contain any data!</source>
        <translation>Plik, który próbujesz otworzyć, nie zawiera żadnych danych!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="81"/>
        <source>Please confirm or change the signals selection</source>
        <translation>Potwierdź lub zmień wybór sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="84"/>
        <source>do not ask for signals selection confirmation (can be changed in options)</source>
        <translation>nie pytaj o potwierdzenie wyboru sygnałów (można to zmienić w opcjach)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="86"/>
        <source>no signal selected</source>
        <translation>nie wybrano sygnału</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="87"/>
        <source>Select right eye horizontal movement (default)</source>
        <translation>Wybierz ruch poziomy prawego oka (domyślny)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="88"/>
        <source>Select right eye vertical movement</source>
        <translation>Wybierz ruch pionowy prawego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="89"/>
        <source>Select left eye horizontal movement</source>
        <translation>Wybierz ruch poziomy lewego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="90"/>
        <source>Select left eye vertical movement</source>
        <translation>Wybierz ruch pionowy lewego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="138"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="138"/>
        <source>Loading eye movement signal...</source>
        <translation>Wczytywanie sygnału ruchu oka...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="138"/>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="41"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="138"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="152"/>
        <source>Detecting saccades...</source>
        <translation>Wykrywanie sakkad...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="158"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="169"/>
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="161"/>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="318"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="172"/>
        <source>No saccades found!</source>
        <translation>Nie znaleziono sakkad!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="260"/>
        <source>Signal %1 is not calibrated!
Please enter calibration factor or use the default one (calibration unit: deg).</source>
        <translation>Sygnał %1 nie jest skalibrowany!
Podaj współczynnik kalibracji lub użyj domyślnego (jednostka kalibracji: deg).</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="302"/>
        <source>There is not enough memory to detect the saccades again.</source>
        <translation>Za mało pamięci, aby ponownie wykryć sakkady.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="405"/>
        <source>Right eye horizontal [%1]</source>
        <translation>Prawe oko, poziomo [%1]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="405"/>
        <source>Right eye horizontal [%1/s]</source>
        <translation>Prawe oko, poziomo [%1/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="406"/>
        <source>Right eye vertical [%1]</source>
        <translation>Prawe oko, pionowo [%1]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="406"/>
        <source>Right eye vertical [%1/s]</source>
        <translation>Prawe oko, pionowo [%1/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="407"/>
        <source>Left eye horizontal [%1]</source>
        <translation>Lewe oko, poziomo [%1]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="407"/>
        <source>Left eye horizontal [%1/s]</source>
        <translation>Lewe oko, poziomo [%1/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="408"/>
        <source>Left eye vertical [%1]</source>
        <translation>Lewe oko, pionowo [%1]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_detection.cpp" line="408"/>
        <source>Left eye vertical [%1/s]</source>
        <translation>Lewe oko, pionowo [%1/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_view.cpp" line="109"/>
        <source>Blink
Duration %1 ms
Peaks distance %2 ms
Amplitude %3 deg
Amplitude relation %4</source>
        <translation>Mrugnięcie
Czas trwania %1 ms
Odległość szczytów %2 ms
Amplituda %3 deg
Stosunek amplitud %4</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="24"/>
        <source>   Save changes and open</source>
        <translation>   Zapisz zmiany i otwórz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="24"/>
        <source>   Don&apos;t save changes and open</source>
        <translation>   Nie zapisuj zmian i otwórz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="28"/>
        <source>Select file with saccades</source>
        <translation>Wybierz plik z sakkadami</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="29"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="216"/>
        <source>Vexa saccade file (*.sacc)</source>
        <translation>Plik sakkad vexa (*.sacc)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="58"/>
        <source>There is not enough memory to load the saccades and blinks of the file.</source>
        <translation>Za mało pamięci, aby wczytać sakkady i mrugnięcia z pliku.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="66"/>
        <source>Failed to load saccades!</source>
        <translation>Nie udało się wczytać sakkad!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="76"/>
        <source>Failed to locate vexa data file (%1)!
Press OK to locate file manually or cancel to break.</source>
        <translation>Nie udało się odnaleźć pliku danych vexa (%1)!
Naciśnij OK, aby wskazać plik ręcznie, lub Anuluj, aby przerwać.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="23"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="83"/>
        <source>Vexa data file (*.vexa)</source>
        <translation>Plik danych vexa (*.vexa)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="95"/>
        <source>Cannot load vexa data file header - probably this is not valid format</source>
        <translation>Nie można wczytać nagłówka pliku danych vexa - prawdopodobnie to nie jest poprawny format</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="103"/>
        <source>The vexa data file does not contain any data!</source>
        <translation>Plik danych vexa nie zawiera żadnych danych!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="119"/>
        <source>The saccades do not fit the vexa data file (%1):
%2</source>
        <translation>Sakkady nie pasują do pliku danych vexa (%1):
%2</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="165"/>
        <source>Loading saccades...</source>
        <translation>Wczytywanie sakkad...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="192"/>
        <source>The saccade file %1 was changed by another window or program after this window opened or saved it.
Saving replaces its saccades with the ones shown here. Would you like to overwrite it?</source>
        <translation>Plik sakkad %1 został zmieniony przez inne okno lub program po tym, jak to okno go otworzyło lub zapisało.
Zapis zastąpi jego sakkady sakkadami pokazanymi tutaj. Czy chcesz go nadpisać?</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="204"/>
        <source>Failed to save saccades (%1)</source>
        <translation>Nie udało się zapisać sakkad (%1)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/activityindex.cpp" line="95"/>
        <source>The window (%1 ms) and the update time (%2 ms) of the activity indexes must be at least 1 ms.</source>
        <translation>Okno (%1 ms) i czas aktualizacji (%2 ms) wskaźników aktywności muszą wynosić co najmniej 1 ms.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/activityindex.cpp" line="128"/>
        <source>The recording is too long for an update time of %1 ms.</source>
        <translation>Zapis jest zbyt długi dla czasu aktualizacji %1 ms.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="23"/>
        <source>stat</source>
        <translation>stat</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="33"/>
        <source>Enter additional information</source>
        <translation>Wprowadź dodatkowe informacje</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="34"/>
        <source>Saccadic activity indexes from %1</source>
        <translation>Wskaźniki aktywności sakkadowej z %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="43"/>
        <source>There is not enough memory for the saccadic activity indexes.</source>
        <translation>Za mało pamięci na sakkadowe wskaźniki aktywności.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="74"/>
        <source>Select additional signals to be exported</source>
        <translation>Wybierz dodatkowe sygnały do eksportu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="77"/>
        <source>Signal name</source>
        <translation>Nazwa sygnału</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="92"/>
        <source>These signals have less than one sample per update time of %1 ms and are not copied:
%2</source>
        <translation>Te sygnały mają mniej niż jedną próbkę na czas aktualizacji %1 ms i nie zostaną skopiowane:
%2</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="105"/>
        <source>Cannot open additional signals file &quot;%1&quot; (%2)</source>
        <translation>Nie można otworzyć pliku dodatkowych sygnałów &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="113"/>
        <source>VexaManager - SaccadeCenter module</source>
        <translation>VexaManager - moduł SaccadeCenter</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="116"/>
        <source>Writing Vexa data file...</source>
        <translation>Zapisywanie pliku danych Vexa...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="116"/>
        <source>Abort</source>
        <translation>Przerwij</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="135"/>
        <source>Cannot open &quot;%1&quot; for writing</source>
        <translation>Nie można otworzyć &quot;%1&quot; do zapisu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_activity.cpp" line="138"/>
        <source>Cannot write &quot;%1&quot; (%2)</source>
        <translation>Nie można zapisać &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="53"/>
        <source>Unable to write file %1 (%2)</source>
        <translation>Nie można zapisać pliku %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="62"/>
        <source>All files (*.*)</source>
        <translation>Wszystkie pliki (*.*)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="64"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="214"/>
        <source>Select output file name</source>
        <translation>Wybierz nazwę pliku wyjściowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="230"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 już istnieje.
Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="223"/>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="244"/>
        <source>Unable to save saccades (%1)</source>
        <translation>Nie można zapisać sakkad (%1)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_files.cpp" line="224"/>
        <source>the saccades cannot replace their own data file</source>
        <translation>sakkady nie mogą zastąpić własnego pliku danych</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadefile.cpp" line="101"/>
        <source>The saccade file holds no sampling rate.</source>
        <translation>Plik sakkad nie zawiera częstotliwości próbkowania.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadefile.cpp" line="112"/>
        <source>The saccades were detected at %1 Hz, but the eye signals of the data file are sampled at %2 Hz.</source>
        <translation>Sakkady wykryto przy %1 Hz, a sygnały oczu pliku danych są próbkowane z częstotliwością %2 Hz.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadefile.cpp" line="134"/>
        <source>The detection mode of the saccade file does not match its eye signals.</source>
        <translation>Tryb detekcji pliku sakkad nie odpowiada jego sygnałom oczu.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadefile.cpp" line="142"/>
        <source>The saccade file holds saccades beyond the samples of the data file.</source>
        <translation>Plik sakkad zawiera sakkady poza próbkami pliku danych.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadefile.cpp" line="146"/>
        <source>Saccade %1 of the saccade file holds a value that is not a finite number.</source>
        <translation>Sakkada %1 pliku sakkad zawiera wartość, która nie jest liczbą skończoną.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadetexts.cpp" line="34"/>
        <source>Begin</source>
        <translation>Początek</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadetexts.cpp" line="35"/>
        <source>Duration</source>
        <translation>Czas trwania</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadetexts.cpp" line="36"/>
        <source>Fixation</source>
        <translation>Fiksacja</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadetexts.cpp" line="37"/>
        <source>Amplitude</source>
        <translation>Amplituda</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadetexts.cpp" line="38"/>
        <source>Peak velocity</source>
        <translation>Prędkość szczytowa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_select.cpp" line="21"/>
        <source>Select saccades</source>
        <translation>Wybierz sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_navigation.cpp" line="126"/>
        <source>Please acknowledge selected removal of selected %1 saccades.</source>
        <translation>Potwierdź usunięcie wybranych sakkad (%1).</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_add.cpp" line="73"/>
        <source>A new saccade can&apos;t have duration shorter than %1 ms!</source>
        <translation>Nowa sakkada nie może trwać krócej niż %1 ms!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_add.cpp" line="79"/>
        <source>A new saccade can&apos;t overlap with exisiting one!</source>
        <translation>Nowa sakkada nie może nachodzić na istniejącą!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_add.cpp" line="88"/>
        <source>A new saccade can&apos;t span samples where the eye signal was lost!</source>
        <translation>Nowa sakkada nie może obejmować próbek, w których sygnał oka został utracony!</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="35"/>
        <source>Unable to open file %1 (%2)</source>
        <translation>Nie można otworzyć pliku %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="74"/>
        <source>The file %1 holds the saccades&apos; source and cannot be an export. Choose another file name.</source>
        <translation>Plik %1 jest źródłem sakkad i nie może być eksportem. Wybierz inną nazwę pliku.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="95"/>
        <source>Text file (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="103"/>
        <source>saccades</source>
        <translation>sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="108"/>
        <source>Saving saccades to a text file</source>
        <translation>Zapisywanie sakkad do pliku tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="117"/>
        <source>blinks</source>
        <translation>mrugnięcia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="122"/>
        <source>Saving blinks to a text file</source>
        <translation>Zapisywanie mrugnięć do pliku tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="131"/>
        <source>fixations</source>
        <translation>fiksacje</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="134"/>
        <source>Saving saccade fixations to a text file</source>
        <translation>Zapisywanie fiksacji do pliku tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="150"/>
        <source>saccade samples</source>
        <translation>próbki sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="153"/>
        <source>Saving saccades samples to text format</source>
        <translation>Zapisywanie próbek sakkad w formacie tekstowym</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="166"/>
        <source>labels</source>
        <translation>etykiety</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="166"/>
        <source>Vexa labels file (*.lab)</source>
        <translation>Plik etykiet Vexa (*.lab)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="174"/>
        <source>There is not enough memory for the labels of the saccades and blinks.</source>
        <translation>Za mało pamięci na etykiety sakkad i mrugnięć.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="198"/>
        <source>Unable to save labels to file %1</source>
        <translation>Nie można zapisać etykiet do pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_exports.cpp" line="201"/>
        <source>%1 saccades and blinks lie past %2 s, the last time a label holds, and were left out of the labels file.</source>
        <translation>Sakady i mrugnięcia leżące po %2 s, ostatniej chwili, jaką może zapisać etykieta, zostały pominięte w pliku etykiet (%1).</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="114"/>
        <source>Saccades file</source>
        <translation>Plik sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="116"/>
        <source>Eye signal file</source>
        <translation>Plik sygnału oczu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="119"/>
        <source>Sampling frequency</source>
        <translation>Częstotliwość próbkowania</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="121"/>
        <source>Detection type</source>
        <translation>Typ detekcji</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="130"/>
        <source>Horizontal left eye position calibration factor</source>
        <translation>Współczynnik kalibracji poziomej pozycji lewego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="131"/>
        <source>Vertical left eye position calibration factor</source>
        <translation>Współczynnik kalibracji pionowej pozycji lewego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="132"/>
        <source>Horizontal right eye position calibration factor</source>
        <translation>Współczynnik kalibracji poziomej pozycji prawego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="133"/>
        <source>Vertical right eye position calibration factor</source>
        <translation>Współczynnik kalibracji pionowej pozycji prawego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="134"/>
        <source>Horizontal eye position calibration factor</source>
        <translation>Współczynnik kalibracji poziomej pozycji oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="135"/>
        <source>Vertical eye position calibration factor</source>
        <translation>Współczynnik kalibracji pionowej pozycji oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="136"/>
        <source>Eye position calibration factor</source>
        <translation>Współczynnik kalibracji pozycji oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="142"/>
        <source>Calibration unit</source>
        <translation>Jednostka kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="159"/>
        <location filename="../../src/saccades/saccadeexport.cpp" line="234"/>
        <source>num</source>
        <translation>num</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="166"/>
        <source>Lstart</source>
        <translation>Lstart</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="167"/>
        <source>Rstart</source>
        <translation>Rstart</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="168"/>
        <source>Lend</source>
        <translation>Lend</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="169"/>
        <source>Rend</source>
        <translation>Rend</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="170"/>
        <source>Ldur</source>
        <translation>Ldur</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="171"/>
        <source>Rdur</source>
        <translation>Rdur</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="172"/>
        <source>Lfix</source>
        <translation>Lfix</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="173"/>
        <source>Rfix</source>
        <translation>Rfix</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="174"/>
        <source>Lamp</source>
        <translation>Lamp</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="175"/>
        <source>Ramp</source>
        <translation>Ramp</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="176"/>
        <source>Lpeak_vel</source>
        <translation>Lpeak_vel</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="177"/>
        <source>Rpeak_vel</source>
        <translation>Rpeak_vel</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="178"/>
        <source>Laccel</source>
        <translation>Laccel</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="179"/>
        <source>Raccel</source>
        <translation>Raccel</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="180"/>
        <source>Lamp_horz</source>
        <translation>Lamp_horz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="181"/>
        <source>Ramp_horz</source>
        <translation>Ramp_horz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="182"/>
        <source>Lamp_vert</source>
        <translation>Lamp_vert</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="183"/>
        <source>Ramp_vert</source>
        <translation>Ramp_vert</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="188"/>
        <location filename="../../src/saccades/saccadeexport.cpp" line="235"/>
        <source>start</source>
        <translation>start</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="188"/>
        <location filename="../../src/saccades/saccadeexport.cpp" line="236"/>
        <source>end</source>
        <translation>end</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="188"/>
        <location filename="../../src/saccades/saccadeexport.cpp" line="237"/>
        <source>dur</source>
        <translation>dur</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="189"/>
        <source>fix</source>
        <translation>fix</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="189"/>
        <source>amp</source>
        <translation>amp</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="189"/>
        <source>peak_vel</source>
        <translation>peak_vel</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="190"/>
        <source>accel</source>
        <translation>accel</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="192"/>
        <source>amp_horz</source>
        <translation>amp_horz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="192"/>
        <source>amp_vert</source>
        <translation>amp_vert</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="238"/>
        <source>peaks_dist</source>
        <translation>peaks_dist</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="239"/>
        <source>amp1</source>
        <translation>amp1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="240"/>
        <source>amp2</source>
        <translation>amp2</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="241"/>
        <source>amp_rel</source>
        <translation>amp_rel</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="381"/>
        <source>Saccade %1</source>
        <translation>Sakkada %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeexport.cpp" line="392"/>
        <source>Blink %1</source>
        <translation>Mrugnięcie %1</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenter_companions.cpp" line="143"/>
        <source>The sampling frequency of the saccades is 0; their profiles cannot be drawn.</source>
        <translation>Częstotliwość próbkowania sakkad wynosi 0; nie można narysować ich profili.</translation>
    </message>
</context>
<context>
    <name>SaccadeCenterBase</name>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="14"/>
        <source>Saccades browser</source>
        <translation>Przeglądarka sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="42"/>
        <source>Data source</source>
        <translation>Źródło danych</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="63"/>
        <source>Saccades file</source>
        <translation>Plik sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="98"/>
        <source>Vexa data file</source>
        <translation>Plik danych Vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="195"/>
        <source>Left eye</source>
        <translation>Lewe oko</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="232"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="605"/>
        <source>Begin [s]</source>
        <translation>Początek [s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="273"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="646"/>
        <source>End [s]</source>
        <translation>Koniec [s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="308"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="681"/>
        <source>Duration [ms]</source>
        <translation>Czas trwania [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="343"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="716"/>
        <source>Fixation [ms]</source>
        <translation>Fiksacja [ms]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="394"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="767"/>
        <source>Amplitude [deg]</source>
        <translation>Amplituda [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="429"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="802"/>
        <source>Peak velocity [deg/s]</source>
        <translation>Prędkość szczytowa [deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="464"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="837"/>
        <source>Acceleration [deg/s&lt;sup&gt;2&lt;/sup&gt;]</source>
        <translation>Przyspieszenie [deg/s&lt;sup&gt;2&lt;/sup&gt;]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="509"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="882"/>
        <source>Horiz. amplitude [deg]</source>
        <translation>Amplituda pozioma [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="532"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="905"/>
        <source>Vert. amplitude [deg]</source>
        <translation>Amplituda pionowa [deg]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="568"/>
        <source>Right eye</source>
        <translation>Prawe oko</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="946"/>
        <source>Go to previous saccade</source>
        <translation>Przejdź do poprzedniej sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="984"/>
        <source>Center time window on the current saccade</source>
        <translation>Wyśrodkuj okno czasu na bieżącej sakkadzie</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1022"/>
        <source>Go to next saccade</source>
        <translation>Przejdź do następnej sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1106"/>
        <source>Position</source>
        <translation>Położenie</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1244"/>
        <source>Adjust scale to eye position signal in the time window</source>
        <translation>Dopasuj skalę do sygnału położenia oka w oknie czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1247"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1502"/>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1257"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1512"/>
        <source>Adjust scale to the largest saccade in the data set</source>
        <translation>Dopasuj skalę do największej sakkady w danych</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1260"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1515"/>
        <source>const</source>
        <translation>stała</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1267"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1522"/>
        <source>Adjust scale to the currently selected saccade</source>
        <translation>Dopasuj skalę do bieżącej sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1270"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1525"/>
        <source>fit</source>
        <translation>dopasuj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1287"/>
        <source>Manually zoom in position scale</source>
        <translation>Powiększ skalę położenia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1309"/>
        <source>Manually zoom out position scale</source>
        <translation>Pomniejsz skalę położenia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1331"/>
        <source>Reset position scale to intial values</source>
        <translation>Przywróć początkową skalę położenia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1373"/>
        <source>Velocity</source>
        <translation>Prędkość</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1499"/>
        <source>Adjust scale to eye velocity signal in the time window</source>
        <translation>Dopasuj skalę do sygnału prędkości oka w oknie czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1542"/>
        <source>Manually zoom in velocity scale</source>
        <translation>Powiększ skalę prędkości</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1564"/>
        <source>Manually zoom out velocity scale</source>
        <translation>Pomniejsz skalę prędkości</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1586"/>
        <source>Reset velocity scale to intial values</source>
        <translation>Przywróć początkową skalę prędkości</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1674"/>
        <source>Time window</source>
        <translation>Okno czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1696"/>
        <source>3,00</source>
        <translation>3,00</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1703"/>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1726"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2232"/>
        <source>Zoom in time scale</source>
        <translation>Powiększ skalę czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1748"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2246"/>
        <source>Zoom out time scale</source>
        <translation>Pomniejsz skalę czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1831"/>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1852"/>
        <source>Edit</source>
        <translation>Edycja</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1861"/>
        <source>View</source>
        <translation>Widok</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1868"/>
        <source>Saccade</source>
        <translation>Sakkada</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1898"/>
        <source>&amp;Detect saccades and blinks</source>
        <translation>&amp;Wykryj sakkady i mrugnięcia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1901"/>
        <source>Detect saccades and blinks</source>
        <translation>Wykryj sakkady i mrugnięcia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1904"/>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1912"/>
        <source>&amp;Detect saccades and blinks (blinks from horizontal)</source>
        <translation>Wykryj sakkady i mrugnięcia (mrugnięcia z &amp;poziomego)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1915"/>
        <source>Detect saccades and blinks (blinks from horizontal eye movement signal)</source>
        <translation>Wykryj sakkady i mrugnięcia (mrugnięcia z sygnału poziomego ruchu oka)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1923"/>
        <source>&amp;Re-detect saccades</source>
        <translation>Wykryj sakkady &amp;ponownie</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1926"/>
        <source>Re-detect saccades in the current data file</source>
        <translation>Wykryj ponownie sakkady w bieżącym pliku danych</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1934"/>
        <source>&amp;Open...</source>
        <translation>&amp;Otwórz...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1937"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1945"/>
        <source>&amp;Save</source>
        <translation>&amp;Zapisz</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1948"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1956"/>
        <source>Save &amp;As...</source>
        <translation>Zapisz &amp;jako...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1959"/>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1964"/>
        <source>Export saccades as &amp;Text file</source>
        <translation>Eksportuj sakkady do pliku &amp;tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1967"/>
        <source>Export saccades to a text file</source>
        <translation>Eksportuj sakkady do pliku tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1972"/>
        <source>Export blinks as &amp;Text file</source>
        <translation>Eksportuj mrugnięcia do pliku t&amp;ekstowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1975"/>
        <source>Export blinks to a text file</source>
        <translation>Eksportuj mrugnięcia do pliku tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1980"/>
        <source>Export as &amp;Labels file</source>
        <translation>Eksportuj do pliku &amp;etykiet</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1983"/>
        <source>Export saccades and blinks as labels to the Vexa labels file</source>
        <translation>Eksportuj sakkady i mrugnięcia jako etykiety do pliku etykiet Vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1988"/>
        <source>Export as &amp;Vexa file</source>
        <translation>Eksportuj do pliku &amp;Vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1991"/>
        <source>Export as Vexa file</source>
        <translation>Eksportuj do pliku Vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="1999"/>
        <source>Export samples</source>
        <translation>Eksportuj próbki</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2007"/>
        <source>Export fixations (SPIC)</source>
        <translation>Eksportuj fiksacje (SPIC)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2010"/>
        <source>Export fixations to text file to be read into SPIC file</source>
        <translation>Eksportuj fiksacje do pliku tekstowego do wczytania do pliku SPIC</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2018"/>
        <source>&amp;Close</source>
        <translation>Za&amp;mknij</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2026"/>
        <source>Blinks detection parameters</source>
        <translation>Parametry wykrywania mrugnięć</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2029"/>
        <source>Edit blinks detection parameters</source>
        <translation>Edytuj parametry wykrywania mrugnięć</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2038"/>
        <source>First</source>
        <translation>Pierwsza</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2041"/>
        <source>First saccade</source>
        <translation>Pierwsza sakkada</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2044"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2052"/>
        <source>Previous</source>
        <translation>Poprzednia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2055"/>
        <source>Previous saccade</source>
        <translation>Poprzednia sakkada</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2058"/>
        <source>PgUp</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2066"/>
        <source>Current</source>
        <translation>Bieżąca</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2069"/>
        <source>Current saccade</source>
        <translation>Bieżąca sakkada</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2077"/>
        <source>Next</source>
        <translation>Następna</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2080"/>
        <source>Next saccade</source>
        <translation>Następna sakkada</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2083"/>
        <source>PgDown</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2091"/>
        <source>Last</source>
        <translation>Ostatnia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2094"/>
        <source>Last saccade</source>
        <translation>Ostatnia sakkada</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2097"/>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2105"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2108"/>
        <source>Remove current</source>
        <translation>Usuń bieżącą</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2111"/>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2116"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2119"/>
        <source>Remove selected</source>
        <translation>Usuń wybrane</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2127"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2130"/>
        <source>Current saccade plot</source>
        <translation>Wykres bieżącej sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2138"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2141"/>
        <source>All saccades plot</source>
        <translation>Wykres wszystkich sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2149"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2152"/>
        <source>Main sequence diagram</source>
        <translation>Wykres sekwencji głównej</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2160"/>
        <source>Saccades statistic</source>
        <translation>Statystyka sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2163"/>
        <source>Statistics of all saccades</source>
        <translation>Statystyka wszystkich sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2171"/>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2174"/>
        <source>Selected saccades plot</source>
        <translation>Wykres wybranych sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2182"/>
        <source>Seleced saccades main sequence diagram</source>
        <translation>Wykres sekwencji głównej wybranych sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2185"/>
        <source>Main sequence diagram of selected saccades</source>
        <translation>Wykres sekwencji głównej wybranych sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2193"/>
        <source>Selected saccades statistic</source>
        <translation>Statystyka wybranych sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2196"/>
        <source>Statistic of selected saccades</source>
        <translation>Statystyka wybranych sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2206"/>
        <source>Saccades detection parameters</source>
        <translation>Parametry wykrywania sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2209"/>
        <source>Edit saccades detection parameters</source>
        <translation>Edytuj parametry wykrywania sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2217"/>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2220"/>
        <source>SaccadeCenter options</source>
        <translation>Opcje przeglądarki sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2229"/>
        <source>Zoom in time window</source>
        <translation>Przybliż okno czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2235"/>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2243"/>
        <source>Zoom out time window</source>
        <translation>Oddal okno czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenterbase.ui" line="2249"/>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
</context>
<context>
    <name>SaccadeCenterOptions</name>
    <message>
        <location filename="../../src/saccades/saccadecenteroptions.cpp" line="39"/>
        <source>Samples</source>
        <translation>Próbki</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptions.cpp" line="40"/>
        <source>Seconds</source>
        <translation>Sekundy</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptions.cpp" line="41"/>
        <source>Minutes</source>
        <translation>Minuty</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptions.cpp" line="42"/>
        <source>Hours</source>
        <translation>Godziny</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptions.cpp" line="55"/>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptions.cpp" line="56"/>
        <source>Position</source>
        <translation>Położenie</translation>
    </message>
</context>
<context>
    <name>SaccadeCenterOptionsBase</name>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="14"/>
        <source>Saccades browser options</source>
        <translation>Opcje przeglądarki sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="39"/>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="77"/>
        <source>Time units</source>
        <translation>Jednostki czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="106"/>
        <source>always show signals selection confirmation window when opening file for saccades detection</source>
        <translation>zawsze pokazuj okno potwierdzenia wyboru sygnałów przy otwieraniu pliku do wykrywania sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="130"/>
        <source>Graphical profiles</source>
        <translation>Profile graficzne</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="170"/>
        <source>Font &amp; colors</source>
        <translation>Czcionka i kolory</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="215"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="467"/>
        <source>Font</source>
        <translation>Czcionka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="235"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="484"/>
        <source>Background</source>
        <translation>Tło</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="242"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="491"/>
        <source>Foreground</source>
        <translation>Pierwszy plan</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="249"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="498"/>
        <source>Grid</source>
        <translation>Siatka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="266"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="515"/>
        <source>Eye pos/vel signal</source>
        <translation>Sygnał położenia/prędkości oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="273"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="522"/>
        <source>Left eye saccades</source>
        <translation>Sakkady lewego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="280"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="529"/>
        <source>Right eye saccades</source>
        <translation>Sakkady prawego oka</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="287"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="536"/>
        <source>Selected saccade</source>
        <translation>Wybrana sakkada</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="294"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="543"/>
        <source>Blinks</source>
        <translation>Mrugnięcia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="341"/>
        <source>Printing</source>
        <translation>Drukowanie</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="381"/>
        <source>When printing profiles use</source>
        <translation>Przy drukowaniu profili używaj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="402"/>
        <source>the same font &amp;&amp; colors scheme as for the screen</source>
        <translation>tego samego schematu czcionki i kolorów co na ekranie</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="409"/>
        <source>custom font &amp;&amp; colors scheme</source>
        <translation>własnego schematu czcionki i kolorów</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="422"/>
        <source>Printing font &amp;&amp; colors scheme</source>
        <translation>Schemat czcionki i kolorów wydruku</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="590"/>
        <source>Saccades export</source>
        <translation>Eksport sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="630"/>
        <source>Text file</source>
        <translation>Plik tekstowy</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="654"/>
        <source>include file title</source>
        <translation>dołącz tytuł pliku</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="661"/>
        <source>include base frequency</source>
        <translation>dołącz częstotliwość bazową</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="674"/>
        <source>include data file name</source>
        <translation>dołącz nazwę pliku danych</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="681"/>
        <source>include field names</source>
        <translation>dołącz nazwy pól</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="711"/>
        <source>Separator</source>
        <translation>Separator</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="770"/>
        <source>Vexa labels</source>
        <translation>Etykiety Vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="811"/>
        <source>Labels type:</source>
        <translation>Typ etykiet:</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="818"/>
        <source>signal period</source>
        <translation>okres sygnału</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="825"/>
        <source>time period</source>
        <translation>okres czasu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="867"/>
        <source>Labels color</source>
        <translation>Kolor etykiet</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="899"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="927"/>
        <source>Vexa data file</source>
        <translation>Plik danych Vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="968"/>
        <source>Calculation time window</source>
        <translation>Okno czasowe obliczeń</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="991"/>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1027"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1004"/>
        <source>Calculation update time</source>
        <translation>Krok obliczeń</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1053"/>
        <source>Default comment:</source>
        <translation>Domyślny komentarz:</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1060"/>
        <source>file name of the eye movement data source</source>
        <translation>nazwa pliku źródłowego danych ruchów oczu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1067"/>
        <source>file name of the saccades source</source>
        <translation>nazwa pliku źródłowego sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1106"/>
        <source>Samples export</source>
        <translation>Eksport próbek</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1146"/>
        <source>always export samples in arbitrary units regardless of calibration status</source>
        <translation>zawsze eksportuj próbki w jednostkach umownych niezależnie od kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1163"/>
        <source>include calibration factor information</source>
        <translation>dołącz informację o współczynniku kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1170"/>
        <source>include calibration unit information</source>
        <translation>dołącz informację o jednostce kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1177"/>
        <source>include sampling frequency information</source>
        <translation>dołącz informację o częstotliwości próbkowania</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1194"/>
        <source>include index for each saccade</source>
        <translation>dołącz numer każdej sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1201"/>
        <source>include direction information for each saccade</source>
        <translation>dołącz informację o kierunku każdej sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1208"/>
        <source>reset saccades offset (each saccade starts from 0)</source>
        <translation>zeruj przesunięcie sakkad (każda sakkada zaczyna się od 0)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1215"/>
        <source>invert left/down going saccades</source>
        <translation>odwracaj sakkady w lewo i w dół</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1243"/>
        <source>Screenshot</source>
        <translation>Zrzut ekranu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1281"/>
        <source>Screenshot width [pixels]</source>
        <translation>Szerokość zrzutu ekranu [piksele]</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadecenteroptionsbase.ui" line="1320"/>
        <source>Screenshot height [pixels]</source>
        <translation>Wysokość zrzutu ekranu [piksele]</translation>
    </message>
</context>
<context>
    <name>SaccadeProfile</name>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="21"/>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="22"/>
        <source>Right eye position profile</source>
        <translation>Profil położenia oka prawego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="23"/>
        <source>Left eye position profile</source>
        <translation>Profil położenia oka lewego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="24"/>
        <source>Right eye velocity profile</source>
        <translation>Profil prędkości oka prawego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="25"/>
        <source>Left eye velocity profile</source>
        <translation>Profil prędkości oka lewego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="26"/>
        <source>Right eye phase profile</source>
        <translation>Profil fazowy oka prawego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="27"/>
        <source>Left eye phase profile</source>
        <translation>Profil fazowy oka lewego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="28"/>
        <source>Right eye XY profile</source>
        <translation>Profil XY oka prawego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="29"/>
        <source>Left eye XY profile</source>
        <translation>Profil XY oka lewego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="32"/>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="40"/>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="194"/>
        <source>Position</source>
        <translation>Położenie</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="37"/>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="41"/>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="195"/>
        <source>Velocity</source>
        <translation>Prędkość</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="45"/>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="202"/>
        <source>Position X</source>
        <translation>Położenie X</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile.cpp" line="46"/>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="203"/>
        <source>Position Y</source>
        <translation>Położenie Y</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="37"/>
        <source>Drawing saccade profiles...</source>
        <translation>Rysowanie profili sakkad...</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="38"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="120"/>
        <source>Position profile</source>
        <translation>Profil położenia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="121"/>
        <source>Velocity profile</source>
        <translation>Profil prędkości</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="122"/>
        <source>Phase profile</source>
        <translation>Profil fazowy</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_curves.cpp" line="123"/>
        <source>XY profile</source>
        <translation>Profil XY</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="20"/>
        <source>Portable Network Graphic (*.png)</source>
        <translation>Obraz PNG (*.png)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="21"/>
        <source>JPEG file (*.jpg)</source>
        <translation>Plik JPEG (*.jpg)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="22"/>
        <source>Microsoft Windows bitmap (*.bmp)</source>
        <translation>Mapa bitowa Microsoft Windows (*.bmp)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="23"/>
        <source>XWindows bitmap (*.xpm)</source>
        <translation>Mapa bitowa XWindows (*.xpm)</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="49"/>
        <source>VexaManager - SaccadeProfile module</source>
        <translation>VexaManager - moduł SaccadeProfile</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="50"/>
        <source>Saccade profile</source>
        <translation>Profil sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="54"/>
        <source>Enter information text you want to be added on printing output</source>
        <translation>Wprowadź tekst informacyjny, który ma się znaleźć na wydruku</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="102"/>
        <source>Saccades file</source>
        <translation>Plik sakkad</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="105"/>
        <source>Vexa data file</source>
        <translation>Plik danych Vexa</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="109"/>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="133"/>
        <source>The saccade profile could not be printed.</source>
        <translation>Nie udało się wydrukować profilu sakkad.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="141"/>
        <source>position plot</source>
        <translation>wykres położenia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="141"/>
        <source>velocity plot</source>
        <translation>wykres prędkości</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="141"/>
        <source>phase plot</source>
        <translation>wykres fazowy</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="141"/>
        <source>XY plot</source>
        <translation>wykres XY</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="143"/>
        <source>Enter output file name and type</source>
        <translation>Podaj nazwę i typ pliku wyjściowego</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="144"/>
        <source>The file %1 holds the saccades or the eye signals shown here and is not overwritten.</source>
        <translation>Plik %1 zawiera pokazane tu sakkady lub sygnały oczu i nie zostanie nadpisany.</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofile_print.cpp" line="173"/>
        <source>Cannot write file %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
</context>
<context>
    <name>SaccadeProfileBase</name>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="14"/>
        <source>Saccade profile</source>
        <translation>Profil sakkady</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="42"/>
        <source>Position profile</source>
        <translation>Profil położenia</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="96"/>
        <source>Velocity profile</source>
        <translation>Profil prędkości</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="144"/>
        <source>Phase profile</source>
        <translation>Profil fazowy</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="192"/>
        <source>XY profile</source>
        <translation>Profil XY</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="242"/>
        <source>X axis</source>
        <translation>Oś X</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="280"/>
        <source> Y axis</source>
        <translation> Oś Y</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="379"/>
        <source>Screenshot</source>
        <translation>Zrzut ekranu</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="386"/>
        <source>Print</source>
        <translation>Drukuj</translation>
    </message>
    <message>
        <location filename="../../src/saccades/saccadeprofilebase.ui" line="402"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>DataAnalysisDlg</name>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="14"/>
        <source>Data analysis</source>
        <translation>Analiza danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="33"/>
        <source>Eye movements</source>
        <translation>Ruchy oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="75"/>
        <source>analyze eye movements (saccades, fixations and blinks)</source>
        <translation>analizuj ruchy oczu (sakkady, fiksacje i mrugnięcia)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="97"/>
        <source>Horizontal eye movement signal</source>
        <translation>Sygnał poziomego ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="107"/>
        <source>Vertical eye movement signal</source>
        <translation>Sygnał pionowego ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="129"/>
        <source>Saccades and blinks file</source>
        <translation>Plik sakkad i mrugnięć</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="164"/>
        <source>The saccades file was found by a similar name: please check that it belongs to this recording.</source>
        <translation>Plik sakkad znaleziono po podobnej nazwie: sprawdź, czy należy do tego nagrania.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="177"/>
        <source>include saccades</source>
        <translation>uwzględnij sakkady</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="184"/>
        <source>include fixations</source>
        <translation>uwzględnij fiksacje</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="191"/>
        <source>include blinks</source>
        <translation>uwzględnij mrugnięcia</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="220"/>
        <source>Head movements (tilt and rotation)</source>
        <translation>Ruchy głowy (pochylenie i obrót)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="262"/>
        <source>analyze head tilt (based on calibrated accelerometers signals)</source>
        <translation>analizuj pochylenie głowy (na podstawie skalibrowanych sygnałów akcelerometrów)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="284"/>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="374"/>
        <source>Roll axis signal (X)</source>
        <translation>Sygnał osi przechyłu (X)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="298"/>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="388"/>
        <source>Pitch axis signal (Y)</source>
        <translation>Sygnał osi pochylenia (Y)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="312"/>
        <source>Gravity vector signal (Z)</source>
        <translation>Sygnał wektora grawitacji (Z)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="352"/>
        <source>analyze head rotations (based on calibrated gyroscope signals)</source>
        <translation>analizuj obroty głowy (na podstawie skalibrowanych sygnałów żyroskopów)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="402"/>
        <source>Yaw axis signal (Z)</source>
        <translation>Sygnał osi odchylenia (Z)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="431"/>
        <source>Rotations detection parameters</source>
        <translation>Parametry wykrywania obrotów</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="450"/>
        <source>Initial (zero) velocity</source>
        <translation>Prędkość początkowa (zerowa)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="476"/>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="509"/>
        <source>deg/s</source>
        <translation>st./s</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="483"/>
        <source>Minimum peak velocity</source>
        <translation>Minimalna prędkość szczytowa</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="516"/>
        <source>Minimum amplitude</source>
        <translation>Minimalna amplituda</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="542"/>
        <source>deg</source>
        <translation>st.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="571"/>
        <source>Analysis periods</source>
        <translation>Okresy analizy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="613"/>
        <source>analyse whole recording (no analysis periods)</source>
        <translation>analizuj całe nagranie (bez okresów analizy)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="630"/>
        <source>automatic analysis periods</source>
        <translation>automatyczne okresy analizy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="652"/>
        <source>Analysis period duration</source>
        <translation>Czas trwania okresu analizy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="678"/>
        <source>seconds</source>
        <translation>sekund</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="698"/>
        <source>Analysis periods alignment</source>
        <translation>Wyrównanie okresów analizy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="705"/>
        <source>to the begin of a recording</source>
        <translation>do początku nagrania</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="715"/>
        <source>to the end of a recording</source>
        <translation>do końca nagrania</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="735"/>
        <source>analysis periods from labels</source>
        <translation>okresy analizy z etykiet</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="759"/>
        <source>Labels file</source>
        <translation>Plik etykiet</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="813"/>
        <source>No.</source>
        <translation>Nr</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="818"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="823"/>
        <source>From [s]</source>
        <translation>Od [s]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="831"/>
        <source>To [s]</source>
        <translation>Do [s]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="839"/>
        <location filename="../../src/wizards/analysisperiods.cpp" line="410"/>
        <source>Duration [s]</source>
        <translation>Czas trwania [s]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="859"/>
        <source>Destination file name</source>
        <translation>Nazwa pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="903"/>
        <source>Output folder</source>
        <translation>Folder docelowy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="935"/>
        <source>Output file name</source>
        <translation>Nazwa pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="984"/>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="1028"/>
        <source>Data analaysis report</source>
        <translation>Raport z analizy danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="1109"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="1112"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="1147"/>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.ui" line="1169"/>
        <location filename="../../src/wizards/dataanalysisdlg.cpp" line="124"/>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.cpp" line="102"/>
        <source>Analyse</source>
        <translation>Analizuj</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.cpp" line="119"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg.cpp" line="140"/>
        <source>Data ready for analysis - press Analyse button to start!</source>
        <translation>Dane gotowe do analizy - naciśnij przycisk Analizuj, aby rozpocząć!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="25"/>
        <source>Signal not found in the current data file</source>
        <translation>Nie znaleziono sygnału w bieżącym pliku danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="53"/>
        <source>analysed.txt</source>
        <translation>przeanalizowany.txt</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="53"/>
        <source>analysed</source>
        <translation>przeanalizowany</translation>
    </message>
    <message>
        <location filename="../../src/wizards/analysisperiods.cpp" line="196"/>
        <source>Total</source>
        <translation>Całość</translation>
    </message>
    <message>
        <location filename="../../src/wizards/analysisperiods.cpp" line="213"/>
        <source>Period No. %1</source>
        <translation>Okres nr %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/analysisperiods.cpp" line="243"/>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="71"/>
        <source>Label No. %1</source>
        <translation>Etykieta nr %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/analysisperiods.cpp" line="407"/>
        <source>Period</source>
        <translation>Okres</translation>
    </message>
    <message>
        <location filename="../../src/wizards/analysisperiods.cpp" line="408"/>
        <source>Begin [s]</source>
        <translation>Początek [s]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/analysisperiods.cpp" line="409"/>
        <source>End [s]</source>
        <translation>Koniec [s]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="104"/>
        <source>This file is the results file of the analysis. Please choose another file or another results file.</source>
        <translation>Ten plik jest plikiem wyników analizy. Wybierz inny plik albo inny plik wyników.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="110"/>
        <source>Select saccades file</source>
        <translation>Wybierz plik sakkad</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="112"/>
        <source>Saccades file (*.sacc);;All files (*)</source>
        <translation>Plik sakkad (*.sacc);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="120"/>
        <source>Select labels file</source>
        <translation>Wybierz plik etykiet</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="122"/>
        <source>Labels file (*.lab);;All files (*)</source>
        <translation>Plik etykiet (*.lab);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="130"/>
        <source>Select destination file</source>
        <translation>Wybierz plik docelowy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="132"/>
        <source>Text file (*.txt);;All files (*)</source>
        <translation>Plik tekstowy (*.txt);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_setup.cpp" line="138"/>
        <source>The results file cannot be the data file, the saccades file or the labels file. Please choose another results file.</source>
        <translation>Plikiem wyników nie może być plik danych, plik sakkad ani plik etykiet. Wybierz inny plik wyników.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="54"/>
        <source>Data analysis cancelled by user</source>
        <translation>Analiza danych przerwana przez użytkownika</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="84"/>
        <source>Eye horizontal movement signal not available.</source>
        <translation>Sygnał poziomego ruchu oczu jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="85"/>
        <source>Eye vertical movement signal not available.</source>
        <translation>Sygnał pionowego ruchu oczu jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="91"/>
        <source>Loading eye horizontal movement signal (%1)...</source>
        <translation>Wczytywanie sygnału poziomego ruchu oczu (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="92"/>
        <source>Loading eye vertical movement signal (%1)...</source>
        <translation>Wczytywanie sygnału pionowego ruchu oczu (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="94"/>
        <source>Failed to load eye horizontal movement signal!</source>
        <translation>Nie udało się wczytać sygnału poziomego ruchu oczu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="95"/>
        <source>Failed to load eye vertical movement signal!</source>
        <translation>Nie udało się wczytać sygnału pionowego ruchu oczu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="99"/>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="167"/>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="198"/>
        <source>Signal loaded successfully</source>
        <translation>Sygnał wczytany pomyślnie</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="110"/>
        <source>The stored eye horizontal velocity (%1) does not fit the signal&apos;s current calibration or sampling rate and is not used.</source>
        <translation>Zapisana w pliku prędkość pozioma oczu (%1) nie pasuje do obecnej kalibracji lub częstotliwości próbkowania sygnału i nie zostanie użyta.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="113"/>
        <source>The stored eye vertical velocity (%1) does not fit the signal&apos;s current calibration or sampling rate and is not used.</source>
        <translation>Zapisana w pliku prędkość pionowa oczu (%1) nie pasuje do obecnej kalibracji lub częstotliwości próbkowania sygnału i nie zostanie użyta.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="117"/>
        <source>Loading eye horizontal velocity (%1)...</source>
        <translation>Wczytywanie prędkości poziomej oczu (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="118"/>
        <source>Loading eye vertical velocity (%1)...</source>
        <translation>Wczytywanie prędkości pionowej oczu (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="120"/>
        <source>Failed to load eye horizontal velocity signal!</source>
        <translation>Nie udało się wczytać sygnału prędkości poziomej oczu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="121"/>
        <source>Failed to load eye vertical velocity signal!</source>
        <translation>Nie udało się wczytać sygnału prędkości pionowej oczu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="129"/>
        <source>Calculating eye horizontal velocity signal...</source>
        <translation>Obliczanie sygnału prędkości poziomej oczu...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="130"/>
        <source>Calculating eye vertical velocity signal...</source>
        <translation>Obliczanie sygnału prędkości pionowej oczu...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="133"/>
        <source>Eye horizontal velocity signal calculation finished.</source>
        <translation>Obliczanie sygnału prędkości poziomej oczu zakończone.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="134"/>
        <source>Eye vertical velocity signal calculation finished.</source>
        <translation>Obliczanie sygnału prędkości pionowej oczu zakończone.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="146"/>
        <source>Head tilt for roll axis signal not available.</source>
        <translation>Sygnał pochylenia głowy w osi przechyłu jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="147"/>
        <source>Head tilt for pitch axis signal not available.</source>
        <translation>Sygnał pochylenia głowy w osi pochylenia jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="148"/>
        <source>Head tilt for gravity vector signal not available.</source>
        <translation>Sygnał pochylenia głowy dla wektora grawitacji jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="153"/>
        <source>Loading head tilt for roll axis signal (%1)...</source>
        <translation>Wczytywanie sygnału pochylenia głowy w osi przechyłu (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="154"/>
        <source>Loading head tilt for pitch axis signal (%1)...</source>
        <translation>Wczytywanie sygnału pochylenia głowy w osi pochylenia (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="155"/>
        <source>Loading head tilt for gravity vector signal (%1)...</source>
        <translation>Wczytywanie sygnału pochylenia głowy dla wektora grawitacji (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="158"/>
        <source>Failed to load head tilt for roll axis signal!</source>
        <translation>Nie udało się wczytać sygnału pochylenia głowy w osi przechyłu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="159"/>
        <source>Failed to load head tilt for pitch axis signal!</source>
        <translation>Nie udało się wczytać sygnału pochylenia głowy w osi pochylenia!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="160"/>
        <source>Failed to load head tilt for gravity vector signal!</source>
        <translation>Nie udało się wczytać sygnału pochylenia głowy dla wektora grawitacji!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="178"/>
        <source>Head rotation velocity for roll axis signal not available.</source>
        <translation>Sygnał prędkości obrotu głowy w osi przechyłu jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="179"/>
        <source>Head rotation velocity for pitch axis signal not available.</source>
        <translation>Sygnał prędkości obrotu głowy w osi pochylenia jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="180"/>
        <source>Head rotation velocity for yaw axis signal not available.</source>
        <translation>Sygnał prędkości obrotu głowy w osi odchylenia jest niedostępny.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="186"/>
        <source>Loading head rotation velocity for roll axis signal (%1)...</source>
        <translation>Wczytywanie sygnału prędkości obrotu głowy w osi przechyłu (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="187"/>
        <source>Loading head rotation velocity for pitch axis signal (%1)...</source>
        <translation>Wczytywanie sygnału prędkości obrotu głowy w osi pochylenia (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="188"/>
        <source>Loading head rotation velocity for yaw axis signal (%1)...</source>
        <translation>Wczytywanie sygnału prędkości obrotu głowy w osi odchylenia (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="191"/>
        <source>Failed to load head rotation velocity for roll axis signal!</source>
        <translation>Nie udało się wczytać sygnału prędkości obrotu głowy w osi przechyłu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="192"/>
        <source>Failed to load head rotation velocity for pitch axis signal!</source>
        <translation>Nie udało się wczytać sygnału prędkości obrotu głowy w osi pochylenia!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="193"/>
        <source>Failed to load head rotation velocity for yaw axis signal!</source>
        <translation>Nie udało się wczytać sygnału prędkości obrotu głowy w osi odchylenia!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="202"/>
        <source>Lost samples bridged (stretches of up to %1 samples): %2</source>
        <translation>Utracone próbki uzupełnione (odcinki do %1 próbek): %2</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="215"/>
        <source>The stored head rotation position for roll axis signal (%1) does not fit the velocity&apos;s current calibration or sampling rate and is not used.</source>
        <translation>Zapisany w pliku sygnał położenia głowy w osi przechyłu (%1) nie pasuje do obecnej kalibracji lub częstotliwości próbkowania sygnału prędkości i nie zostanie użyty.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="219"/>
        <source>The stored head rotation position for pitch axis signal (%1) does not fit the velocity&apos;s current calibration or sampling rate and is not used.</source>
        <translation>Zapisany w pliku sygnał położenia głowy w osi pochylenia (%1) nie pasuje do obecnej kalibracji lub częstotliwości próbkowania sygnału prędkości i nie zostanie użyty.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="222"/>
        <source>The stored head rotation position for yaw axis signal (%1) does not fit the velocity&apos;s current calibration or sampling rate and is not used.</source>
        <translation>Zapisany w pliku sygnał położenia głowy w osi odchylenia (%1) nie pasuje do obecnej kalibracji lub częstotliwości próbkowania sygnału prędkości i nie zostanie użyty.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="228"/>
        <source>Loading head rotation position for roll axis signal (%1)...</source>
        <translation>Wczytywanie sygnału położenia głowy w osi przechyłu (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="230"/>
        <source>Loading head rotation position for pitch axis signal (%1)...</source>
        <translation>Wczytywanie sygnału położenia głowy w osi pochylenia (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="231"/>
        <source>Loading head rotation position for yaw axis signal (%1)...</source>
        <translation>Wczytywanie sygnału położenia głowy w osi odchylenia (%1)...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="236"/>
        <source>Failed to load head rotation position for roll axis signal!</source>
        <translation>Nie udało się wczytać sygnału położenia głowy w osi przechyłu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="238"/>
        <source>Failed to load head rotation position for pitch axis signal!</source>
        <translation>Nie udało się wczytać sygnału położenia głowy w osi pochylenia!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="239"/>
        <source>Failed to load head rotation position for yaw axis signal!</source>
        <translation>Nie udało się wczytać sygnału położenia głowy w osi odchylenia!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="243"/>
        <source>Calculating head rotation position for roll axis signal...</source>
        <translation>Obliczanie sygnału położenia głowy w osi przechyłu...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="244"/>
        <source>Calculating head rotation position for pitch axis signal...</source>
        <translation>Obliczanie sygnału położenia głowy w osi pochylenia...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="245"/>
        <source>Calculating head rotation position for yaw axis signal...</source>
        <translation>Obliczanie sygnału położenia głowy w osi odchylenia...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="249"/>
        <source>Head rotation position for roll axis signal calculation finished.</source>
        <translation>Obliczanie sygnału położenia głowy w osi przechyłu zakończone.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="250"/>
        <source>Head rotation position for pitch axis signal calculation finished.</source>
        <translation>Obliczanie sygnału położenia głowy w osi pochylenia zakończone.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="251"/>
        <source>Head rotation position for yaw axis signal calculation finished.</source>
        <translation>Obliczanie sygnału położenia głowy w osi odchylenia zakończone.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="253"/>
        <source>Finding head rotations for roll axis signal...</source>
        <translation>Wyszukiwanie obrotów głowy w osi przechyłu...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="254"/>
        <source>Finding head rotations for pitch axis signal...</source>
        <translation>Wyszukiwanie obrotów głowy w osi pochylenia...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="255"/>
        <source>Finding head rotations for yaw axis signal...</source>
        <translation>Wyszukiwanie obrotów głowy w osi odchylenia...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="257"/>
        <source>%1 head rotations found.</source>
        <translation>Znaleziono obrotów głowy: %1.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="295"/>
        <source>The analysis results file %1 is one of the files the analysis reads: it is not overwritten.</source>
        <translation>Plik wyników analizy %1 jest jednym z plików, które analiza czyta: nie zostanie nadpisany.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="306"/>
        <source>Failed to open analysis results file %1 (%2)</source>
        <translation>Nie udało się otworzyć pliku wyników analizy %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="322"/>
        <source>The data file %1 changed while it was read: the analysis results were not saved.</source>
        <translation>Plik danych %1 zmienił się podczas odczytu: wyniki analizy nie zostały zapisane.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="328"/>
        <source>Failed to write analysis results file %1 (%2)</source>
        <translation>Nie udało się zapisać pliku wyników analizy %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="353"/>
        <source>Data processing started</source>
        <translation>Rozpoczęto przetwarzanie danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="343"/>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="382"/>
        <source>There is not enough memory for this analysis run.</source>
        <translation>Za mało pamięci do tej analizy.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="387"/>
        <source>Creating analysis period for whole recording duration...</source>
        <translation>Tworzenie okresu analizy dla całego nagrania...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="394"/>
        <source>Creating automatic analysis periods of duration %1 seconds each...</source>
        <translation>Tworzenie automatycznych okresów analizy o czasie trwania %1 sekund każdy...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="396"/>
        <source>Automatic analysis periods will be aligned to the %1 of a recording.</source>
        <translation>Automatyczne okresy analizy zostaną wyrównane do %1 nagrania.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="397"/>
        <source>begin</source>
        <translation>początku</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="397"/>
        <source>end</source>
        <translation>końca</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="400"/>
        <source>Created %1 analysis periods</source>
        <translation>Utworzono okresów analizy: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="402"/>
        <source>Extracting analysis periods from labels file %1...</source>
        <translation>Odczytywanie okresów analizy z pliku etykiet %1...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="414"/>
        <source>Extracted %1 analysis periods</source>
        <translation>Odczytano okresów analizy: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="427"/>
        <source>Saccades and blinks file not set!</source>
        <translation>Nie wskazano pliku sakkad i mrugnięć!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="431"/>
        <source>Loading saccades and blinks from file %1...</source>
        <translation>Wczytywanie sakkad i mrugnięć z pliku %1...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="433"/>
        <source>Failed to load saccades and blinks file %1</source>
        <translation>Nie udało się wczytać pliku sakkad i mrugnięć %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="464"/>
        <source>Analyzing period: %1</source>
        <translation>Analiza okresu: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="471"/>
        <source>Saving analysis results to file %1</source>
        <translation>Zapisywanie wyników analizy do pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataanalysisdlg_run.cpp" line="409"/>
        <source>Failed to load labels from file %1</source>
        <translation>Nie udało się wczytać etykiet z pliku %1</translation>
    </message>
</context>
<context>
    <name>DataProcessingDlg</name>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="14"/>
        <source>Data processing</source>
        <translation>Przetwarzanie danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="33"/>
        <source>Eye position signals</source>
        <translation>Sygnały położenia oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="75"/>
        <source>calculate horizontal eye velocity signal</source>
        <translation>oblicz sygnał prędkości poziomej ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="91"/>
        <source>Horizontal eye position signal</source>
        <translation>Sygnał poziomego położenia oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="111"/>
        <source>calculate vertical eye velocity signal</source>
        <translation>oblicz sygnał prędkości pionowej ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="127"/>
        <source>Veritcal eye position signal</source>
        <translation>Sygnał pionowego położenia oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="166"/>
        <source>Head rotation velocity signals (gyroscopes)</source>
        <translation>Sygnały prędkości obrotu głowy (żyroskopy)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="208"/>
        <source>calculate head position signal for X axis (roll)</source>
        <translation>oblicz sygnał położenia głowy w osi X (przechył)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="224"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="749"/>
        <source>Signal for X axis</source>
        <translation>Sygnał dla osi X</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="241"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="393"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="545"/>
        <source>Calibration factor [au/deg/s]</source>
        <translation>Współczynnik kalibracji [j.u./deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="284"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="436"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="588"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="792"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="908"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1024"/>
        <source>Calibration offset [au]</source>
        <translation>Przesunięcie kalibracji [j.u.]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="293"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="445"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="597"/>
        <source>calculate</source>
        <translation>oblicz</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="303"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="455"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="607"/>
        <source>fixed</source>
        <translation>stałe</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="360"/>
        <source>calculate head position signal for Y axis (pitch)</source>
        <translation>oblicz sygnał położenia głowy w osi Y (pochylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="376"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="865"/>
        <source>Signal for Y axis</source>
        <translation>Sygnał dla osi Y</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="512"/>
        <source>calculate head position signal for Z axis (yaw)</source>
        <translation>oblicz sygnał położenia głowy w osi Z (odchylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="528"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="981"/>
        <source>Signal for Z axis</source>
        <translation>Sygnał dla osi Z</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="673"/>
        <source>Head tilt / acceleration signals (accelerometers)</source>
        <translation>Sygnały nachylenia / przyspieszenia głowy (akcelerometry)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="715"/>
        <source>Acceleration in X axis signal (roll)</source>
        <translation>Sygnał przyspieszenia w osi X (przechył)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="724"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="840"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="956"/>
        <source>calibrate as Earth gravity (g)</source>
        <translation>kalibruj w jednostkach przyspieszenia ziemskiego (g)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="731"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="847"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="963"/>
        <source>calculate head tilt signal in arc degrees</source>
        <translation>oblicz sygnał nachylenia głowy w stopniach kątowych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="766"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="882"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="998"/>
        <source>Calibration factor [au/g]</source>
        <translation>Współczynnik kalibracji [j.u./g]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="831"/>
        <source>Acceleration in Y axis signal (pitch)</source>
        <translation>Sygnał przyspieszenia w osi Y (pochylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="947"/>
        <source>Acceleration in Z axis signal (gravity)</source>
        <translation>Sygnał przyspieszenia w osi Z (grawitacja)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1072"/>
        <source>Pulsoxymeter infra-red light signal</source>
        <translation>Sygnał podczerwieni pulsoksymetru</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1114"/>
        <source>calculate heart rate signal</source>
        <translation>oblicz sygnał częstości akcji serca</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1123"/>
        <source>Pulsoxymeter signal</source>
        <translation>Sygnał pulsoksymetru</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1161"/>
        <source>Destination file name</source>
        <translation>Nazwa pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1205"/>
        <source>Output folder</source>
        <translation>Folder docelowy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1237"/>
        <source>Output file name</source>
        <translation>Nazwa pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1286"/>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1330"/>
        <source>Data processing report</source>
        <translation>Raport z przetwarzania danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1411"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1414"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1449"/>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1471"/>
        <location filename="../../src/wizards/dataprocessingdlg.cpp" line="128"/>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.cpp" line="104"/>
        <source>Process</source>
        <translation>Przetwarzaj</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.cpp" line="123"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_setup.cpp" line="27"/>
        <source>not selected</source>
        <translation>nie wybrano</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_setup.cpp" line="57"/>
        <source>processed</source>
        <translation>przetworzony</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_setup.cpp" line="72"/>
        <source>Select destination file</source>
        <translation>Wybierz plik docelowy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_setup.cpp" line="74"/>
        <source>Vexa data file (*.vexa);;All files (*)</source>
        <translation>Plik danych Vexa (*.vexa);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_setup.cpp" line="79"/>
        <source>The source file cannot be its own destination. Please choose another destination file.</source>
        <translation>Plik źródłowy nie może być swoim własnym plikiem docelowym. Wybierz inny plik docelowy.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="23"/>
        <source>Input data verification</source>
        <translation>Weryfikacja danych wejściowych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="24"/>
        <source>Horizontal eye movement signal: %1</source>
        <translation>Sygnał poziomego ruchu oczu: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="26"/>
        <source>Vertical eye movement signal  : %1</source>
        <translation>Sygnał pionowego ruchu oczu  : %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="31"/>
        <source>Head rotation velocity signal for X axis (roll)  : %1</source>
        <translation>Sygnał prędkości obrotu głowy w osi X (przechył)  : %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="33"/>
        <source>Head rotation velocity signal for Y axis (pitch)  : %1</source>
        <translation>Sygnał prędkości obrotu głowy w osi Y (pochylenie)  : %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="35"/>
        <source>Head rotation velocity signal for Z axis (yaw)  : %1</source>
        <translation>Sygnał prędkości obrotu głowy w osi Z (odchylenie)  : %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="41"/>
        <source>   Calibration factor: %1</source>
        <translation>   Współczynnik kalibracji: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="43"/>
        <source>   Calibration offset: %1</source>
        <translation>   Przesunięcie kalibracji: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="46"/>
        <source>   Calibration offset: calculated automatically</source>
        <translation>   Przesunięcie kalibracji: obliczane automatycznie</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="55"/>
        <source>Accelerometer X signal: %1</source>
        <translation>Sygnał akcelerometru X: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="56"/>
        <source>Accelerometer Y signal: %1</source>
        <translation>Sygnał akcelerometru Y: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="57"/>
        <source>Accelerometer Z signal: %1</source>
        <translation>Sygnał akcelerometru Z: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="62"/>
        <source>   Factor value: %1</source>
        <translation>   Wartość współczynnika: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="64"/>
        <source>   Offset value: %1</source>
        <translation>   Wartość przesunięcia: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="72"/>
        <source>Pulsoxymeter infra-red light signal: %1</source>
        <translation>Sygnał podczerwieni pulsoksymetru: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="75"/>
        <source>Source data file: %1</source>
        <translation>Plik danych źródłowych: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsummary.cpp" line="78"/>
        <source>Verification process finished - input correct!</source>
        <translation>Weryfikacja zakończona - dane wejściowe poprawne!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="105"/>
        <source>Data processing started</source>
        <translation>Rozpoczęto przetwarzanie danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="185"/>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="261"/>
        <source>Error! There is not enough memory for this processing run.</source>
        <translation>Błąd! Za mało pamięci do tego przetwarzania.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="220"/>
        <source>Horizontal eye velocity calculation</source>
        <translation>Obliczanie prędkości poziomego ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="225"/>
        <source>Vertical eye velocity calculation</source>
        <translation>Obliczanie prędkości pionowego ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="230"/>
        <source>Head position X (roll) calculation</source>
        <translation>Obliczanie położenia głowy w osi X (przechył)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="231"/>
        <source>Head position Y (pitch) calculation</source>
        <translation>Obliczanie położenia głowy w osi Y (pochylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="232"/>
        <source>Head position Z (yaw) calculation</source>
        <translation>Obliczanie położenia głowy w osi Z (odchylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="233"/>
        <source>Accelerometer X (roll) signal calibration</source>
        <translation>Kalibracja sygnału akcelerometru X (przechył)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="235"/>
        <source>Accelerometer X to head tilt in arc degrees convertion</source>
        <translation>Przeliczenie akcelerometru X na nachylenie głowy w stopniach kątowych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="237"/>
        <source>Accelerometer Y signal calibration</source>
        <translation>Kalibracja sygnału akcelerometru Y</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="238"/>
        <source>Accelerometer Y (pitch) to head tilt in arc degrees convertion</source>
        <translation>Przeliczenie akcelerometru Y (pochylenie) na nachylenie głowy w stopniach kątowych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="240"/>
        <source>Accelerometer Z signal calibration</source>
        <translation>Kalibracja sygnału akcelerometru Z</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="242"/>
        <source>Accelerometer Z (gravity) to head tilt in arc degrees convertion</source>
        <translation>Przeliczenie akcelerometru Z (grawitacja) na nachylenie głowy w stopniach kątowych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="243"/>
        <source>Heart rate calculation</source>
        <translation>Obliczanie częstości akcji serca</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="253"/>
        <source>Data processing cancelled by user</source>
        <translation>Przetwarzanie danych przerwane przez użytkownika</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="276"/>
        <source>Writing data to destination file</source>
        <translation>Zapisywanie danych do pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="277"/>
        <source>Destination file: %1</source>
        <translation>Plik docelowy: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="307"/>
        <source>Sucess!</source>
        <translation>Sukces!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="310"/>
        <source>Error! The destination file is the source data file!</source>
        <translation>Błąd! Plik docelowy jest plikiem danych źródłowych!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="313"/>
        <source>Error! Failed to open destination file for writing!</source>
        <translation>Błąd! Nie udało się otworzyć pliku docelowego do zapisu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="318"/>
        <source>Error! Failed to save data header to the destination file!</source>
        <translation>Błąd! Nie udało się zapisać nagłówka danych do pliku docelowego!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="321"/>
        <source>Error! Failed to open source file for reading!</source>
        <translation>Błąd! Nie udało się otworzyć pliku źródłowego do odczytu!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="116"/>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="324"/>
        <source>Error! The source data file has changed since it was opened!</source>
        <translation>Błąd! Plik danych źródłowych zmienił się od czasu jego otwarcia!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="327"/>
        <source>Error! Failed to read the source data file!</source>
        <translation>Błąd! Nie udało się odczytać pliku danych źródłowych!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="330"/>
        <source>Error! Failed to write the destination file!</source>
        <translation>Błąd! Nie udało się zapisać pliku docelowego!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="345"/>
        <source>Calculating head velocity signal offset...</source>
        <translation>Obliczanie przesunięcia sygnału prędkości głowy...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="349"/>
        <location filename="../../src/wizards/headposition.cpp" line="381"/>
        <location filename="../../src/wizards/headposition.cpp" line="418"/>
        <location filename="../../src/wizards/headposition.cpp" line="437"/>
        <source>Removing head velocity signal offset...</source>
        <translation>Usuwanie przesunięcia sygnału prędkości głowy...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="351"/>
        <location filename="../../src/wizards/headposition.cpp" line="383"/>
        <location filename="../../src/wizards/headposition.cpp" line="422"/>
        <location filename="../../src/wizards/headposition.cpp" line="441"/>
        <source>Offset removed</source>
        <translation>Przesunięcie usunięte</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="357"/>
        <source>Sampling frequency below 2 Hz - head velocity signal offset not removed</source>
        <translation>Częstotliwość próbkowania poniżej 2 Hz - przesunięcie sygnału prędkości głowy nie zostało usunięte</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="370"/>
        <source>No head velocity sample has a value - head velocity signal offset not removed</source>
        <translation>Żadna próbka prędkości głowy nie ma wartości - przesunięcie sygnału prędkości głowy nie zostało usunięte</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="375"/>
        <source>Less than one second of samples with a value (%1 samples) - the offset is their mean</source>
        <translation>Mniej niż jedna sekunda próbek z wartością (%1 próbek) - przesunięciem jest ich średnia</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="403"/>
        <source>Found %1 offset calculation periods</source>
        <translation>Znaleziono %1 okresów do obliczenia przesunięcia</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="409"/>
        <source>Warning! The means of the offset calculation periods spread over %1 a.u. (%2 deg/s), more than the range limit of %3 a.u. Steady turning may have been taken as offset: choose a fixed offset if the head position drifts.</source>
        <translation>Uwaga! Średnie okresów do obliczenia przesunięcia różnią się o %1 j.u. (%2 deg/s), więcej niż granica zakresu %3 j.u. Stały obrót mógł zostać uznany za przesunięcie: jeśli położenie głowy dryfuje, wybierz stałe przesunięcie.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="426"/>
        <source>Not enough offset caculation periods found (%1). Repeating with more tolerant thresholds...</source>
        <translation>Znaleziono za mało okresów do obliczenia przesunięcia (%1). Powtarzanie z łagodniejszymi progami...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/headposition.cpp" line="433"/>
        <source>Not enough offset caculation periods found (%1). Using alternate approach...</source>
        <translation>Znaleziono za mało okresów do obliczenia przesunięcia (%1). Użycie metody zastępczej...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="892"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1110"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1191"/>
        <source>No signal selected for processing - skipping</source>
        <translation>Nie wybrano sygnału do przetwarzania - pomijanie</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="896"/>
        <source>Selected eye position signal: %1</source>
        <translation>Wybrany sygnał położenia oczu: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="899"/>
        <source>Loading eye position data from the source data file...</source>
        <translation>Wczytywanie danych położenia oczu z pliku danych źródłowych...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="900"/>
        <source>Error! Failed to load signal data from the source file!</source>
        <translation>Błąd! Nie udało się wczytać danych sygnału z pliku źródłowego!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="66"/>
        <source>Signal data loaded - %1 data samples</source>
        <translation>Dane sygnału wczytane - %1 próbek danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="72"/>
        <source>Lost samples (no value): %1</source>
        <translation>Utracone próbki (bez wartości): %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="903"/>
        <source>Calculating velocity data...</source>
        <translation>Obliczanie danych prędkości...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="907"/>
        <source>Error! Failed to calculated velocity!</source>
        <translation>Błąd! Nie udało się obliczyć prędkości!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="910"/>
        <source>Velocity data calculated</source>
        <translation>Dane prędkości obliczone</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="911"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1175"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1256"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1318"/>
        <source>Success!</source>
        <translation>Sukces!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1114"/>
        <source>Selected signal: %1</source>
        <translation>Wybrany sygnał: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1117"/>
        <source>Loading pulsoxymeter signal from the source data file...</source>
        <translation>Wczytywanie sygnału pulsoksymetru z pliku danych źródłowych...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1118"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1203"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1295"/>
        <source>Error! Failed to load signal data!</source>
        <translation>Błąd! Nie udało się wczytać danych sygnału!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1120"/>
        <source>Low-pass filtering signal data...</source>
        <translation>Filtrowanie dolnoprzepustowe danych sygnału...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1126"/>
        <source>Error! Failed to low-pass filter signal data!</source>
        <translation>Błąd! Nie udało się przefiltrować dolnoprzepustowo danych sygnału!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1129"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1223"/>
        <source>Signal filtered</source>
        <translation>Sygnał przefiltrowany</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1131"/>
        <source>Error! The signal is shorter than the 3-second median window: its slow component cannot be removed!</source>
        <translation>Błąd! Sygnał jest krótszy niż 3-sekundowe okno mediany: nie można usunąć jego wolnej składowej!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1135"/>
        <source>Calculating heart rate signal...</source>
        <translation>Obliczanie sygnału częstości akcji serca...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1137"/>
        <source>Error! No pulse found: every sample of the signal is lost (no value) - no heart rate signal!</source>
        <translation>Błąd! Nie znaleziono tętna: każda próbka sygnału jest utracona (bez wartości) - brak sygnału częstości akcji serca!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1142"/>
        <source>Error! No pulse found: the signal never stands out from its own noise (is the sensor off?) - no heart rate signal!</source>
        <translation>Błąd! Nie znaleziono tętna: sygnał nigdzie nie wyróżnia się na tle własnego szumu (czy czujnik jest wyłączony?) - brak sygnału częstości akcji serca!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1148"/>
        <source>Error! No heart rate found: wherever the pulse stands out it is above 150/min, too fast to be measured - no heart rate signal!</source>
        <translation>Błąd! Nie znaleziono częstości akcji serca: wszędzie, gdzie tętno się wyróżnia, przekracza 150/min, zbyt szybko, by je zmierzyć - brak sygnału częstości akcji serca!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1152"/>
        <source>Heart rate signal calculated</source>
        <translation>Sygnał częstości akcji serca obliczony</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1165"/>
        <source>Warning! No pulse found in %1 s of %2 s (%3 %): the heart rate is left out there (lost samples)</source>
        <translation>Uwaga! Nie znaleziono tętna w %1 s z %2 s (%3 %): częstość akcji serca jest tam pominięta (utracone próbki)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1171"/>
        <source>Warning! Heart rate above 150/min in %1 s of %2 s (%3 %): too fast to be measured, it is left out there (lost samples)</source>
        <translation>Uwaga! Częstość akcji serca powyżej 150/min w %1 s z %2 s (%3 %): zbyt szybka, by ją zmierzyć, jest tam pominięta (utracone próbki)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1195"/>
        <source>Selected head velocity signal: %1</source>
        <translation>Wybrany sygnał prędkości głowy: %1</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1197"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1246"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1289"/>
        <source>Error! The calibration factor must not be zero!</source>
        <translation>Błąd! Współczynnik kalibracji nie może być zerem!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1202"/>
        <source>Loading head velocity signal from the source data file...</source>
        <translation>Wczytywanie sygnału prędkości głowy z pliku danych źródłowych...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1206"/>
        <source>Head velocity sampling frequency is %1 Hz</source>
        <translation>Częstotliwość próbkowania prędkości głowy wynosi %1 Hz</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1213"/>
        <source>Lost samples bridged (stretches of up to %1 samples): %2</source>
        <translation>Utracone próbki uzupełnione (odcinki do %1 próbek): %2</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1217"/>
        <source>Low-pass filtering of the head velocity signal...</source>
        <translation>Filtrowanie dolnoprzepustowe sygnału prędkości głowy...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1220"/>
        <source>Error! Failed to low-pass filter head velocity signal!</source>
        <translation>Błąd! Nie udało się przefiltrować dolnoprzepustowo sygnału prędkości głowy!</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1226"/>
        <source>Calculating head position signal...</source>
        <translation>Obliczanie sygnału położenia głowy...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1228"/>
        <source>Head position signal calculated</source>
        <translation>Sygnał położenia głowy obliczony</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1242"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1283"/>
        <source>No signal selected for processing - skipped</source>
        <translation>Nie wybrano sygnału do przetwarzania - pominięto</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1254"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1286"/>
        <source>Entered factor value: %1 a.u./1g</source>
        <translation>Wprowadzona wartość współczynnika: %1 j.u./1g</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1255"/>
        <location filename="../../src/wizards/processingsteps.cpp" line="1287"/>
        <source>Entered offset value: %1 a.u.</source>
        <translation>Wprowadzona wartość przesunięcia: %1 j.u.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1294"/>
        <source>Loading accelerometer data from the source data file...</source>
        <translation>Wczytywanie danych akcelerometru z pliku danych źródłowych...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1297"/>
        <source>Calculating head tilt in arc degrees...</source>
        <translation>Obliczanie nachylenia głowy w stopniach kątowych...</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1304"/>
        <source>Warning! Most samples (%1 of %2) lie beyond 1 g and were held at +-90 degrees: the factor and offset do not seem to fit this accelerometer.</source>
        <translation>Uwaga! Większość próbek (%1 z %2) przekracza 1 g i ustawiono je na +-90 stopni: współczynnik i przesunięcie chyba nie pasują do tego akcelerometru.</translation>
    </message>
    <message>
        <location filename="../../src/wizards/processingsteps.cpp" line="1310"/>
        <source>Warning! %1 of %2 samples lie beyond 1 g and were held at +-90 degrees.</source>
        <translation>Uwaga! %1 z %2 próbek przekracza 1 g i ustawiono je na +-90 stopni.</translation>
    </message>
</context>
</TS>

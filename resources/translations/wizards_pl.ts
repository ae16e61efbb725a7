<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>DataProcessingDlg</name>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="14"/>
        <source>Data processing</source>
        <translation>Przetwarzanie danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="32"/>
        <source>Eye position signals</source>
        <translation>Sygnały położenia oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="74"/>
        <source>calculate horizontal eye velocity signal</source>
        <translation>oblicz sygnał prędkości poziomej ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="90"/>
        <source>Horizontal eye position signal</source>
        <translation>Sygnał poziomego położenia oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="110"/>
        <source>calculate vertical eye velocity signal</source>
        <translation>oblicz sygnał prędkości pionowej ruchu oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="126"/>
        <source>Veritcal eye position signal</source>
        <translation>Sygnał pionowego położenia oczu</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="165"/>
        <source>Head rotation velocity signals (gyroscopes)</source>
        <translation>Sygnały prędkości obrotu głowy (żyroskopy)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="207"/>
        <source>calculate head position signal for X axis (roll)</source>
        <translation>oblicz sygnał położenia głowy w osi X (przechył)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="223"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="761"/>
        <source>Signal for X axis</source>
        <translation>Sygnał dla osi X</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="240"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="392"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="544"/>
        <source>Calibration factor [au/deg/s]</source>
        <translation>Współczynnik kalibracji [j.u./deg/s]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="283"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="435"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="587"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="804"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="933"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1062"/>
        <source>Calibration offset [au]</source>
        <translation>Przesunięcie kalibracji [j.u.]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="292"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="444"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="596"/>
        <source>calculate</source>
        <translation>oblicz</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="302"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="454"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="606"/>
        <source>fixed</source>
        <translation>stałe</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="359"/>
        <source>calculate head position signal for Y axis (pitch)</source>
        <translation>oblicz sygnał położenia głowy w osi Y (pochylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="375"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="890"/>
        <source>Signal for Y axis</source>
        <translation>Sygnał dla osi Y</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="511"/>
        <source>calculate head position signal for Z axis (yaw)</source>
        <translation>oblicz sygnał położenia głowy w osi Z (odchylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="527"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1019"/>
        <source>Signal for Z axis</source>
        <translation>Sygnał dla osi Z</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="672"/>
        <source>Head tilt / acceleration signals (accelerometers)</source>
        <translation>Sygnały nachylenia / przyspieszenia głowy (akcelerometry)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="714"/>
        <source>Acceleration in X axis signal (roll)</source>
        <translation>Sygnał przyspieszenia w osi X (przechył)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="723"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="852"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="981"/>
        <source>calibrate as Earth gravity (g)</source>
        <translation>kalibruj w jednostkach przyspieszenia ziemskiego (g)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="730"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="859"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="988"/>
        <source>calculate head tilt signal in arc degrees</source>
        <translation>oblicz sygnał nachylenia głowy w stopniach kątowych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="778"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="907"/>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1036"/>
        <source>Calibration factor [au/g]</source>
        <translation>Współczynnik kalibracji [j.u./g]</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="843"/>
        <source>Acceleration in Y axis signal (pitch)</source>
        <translation>Sygnał przyspieszenia w osi Y (pochylenie)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="972"/>
        <source>Acceleration in Z axis signal (gravity)</source>
        <translation>Sygnał przyspieszenia w osi Z (grawitacja)</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1110"/>
        <source>Pulsoxymeter infra-red light signal</source>
        <translation>Sygnał podczerwieni pulsoksymetru</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1152"/>
        <source>calculate heart rate signal</source>
        <translation>oblicz sygnał częstości akcji serca</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1161"/>
        <source>Pulsoxymeter signal</source>
        <translation>Sygnał pulsoksymetru</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1199"/>
        <source>Destination file name</source>
        <translation>Nazwa pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1243"/>
        <source>Output folder</source>
        <translation>Folder docelowy</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1275"/>
        <source>Output file name</source>
        <translation>Nazwa pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1324"/>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1368"/>
        <source>Data processing report</source>
        <translation>Raport z przetwarzania danych</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1448"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1451"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1486"/>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.ui" line="1508"/>
        <location filename="../../src/wizards/dataprocessingdlg.cpp" line="134"/>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <location filename="../../src/wizards/dataprocessingdlg.cpp" line="100"/>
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
        <location filename="../../src/wizards/dataprocessingdlg_run.cpp" line="14"/>
        <source>The processing run is not available in this version yet. No file has been written.</source>
        <translation>Przetwarzanie nie jest jeszcze dostępne w tej wersji. Nie zapisano żadnego pliku.</translation>
    </message>
</context>
</TS>

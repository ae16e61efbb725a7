<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>DataSaveDlg</name>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="6"/>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="78"/>
        <source>Save as binary wizard</source>
        <translation>Kreator zapisu do pliku danych</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="17"/>
        <source>File name and information</source>
        <translation>Nazwa pliku i informacje</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="42"/>
        <source>Source file name</source>
        <translation>Nazwa pliku źródłowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="55"/>
        <source>Destination file name</source>
        <translation>Nazwa pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="75"/>
        <source>Destination data information</source>
        <translation>Informacje o danych docelowych</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="91"/>
        <source>Signals to be saved in the destination file</source>
        <translation>Sygnały zapisywane w pliku docelowym</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="116"/>
        <source>Select signals for destination file</source>
        <translation>Wybierz sygnały do pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="183"/>
        <source>Select main output signal</source>
        <translation>Wybierz główny sygnał wyjściowy</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="208"/>
        <source>The selected signals have different number of samples per packet. Select from the list the main signal to which all other signals will be aligned. By default the signal with the highest number of samples per packet has been selected.</source>
        <translation>Wybrane sygnały mają różną liczbę próbek w pakiecie. Wybierz z listy sygnał główny, do którego zostaną dopasowane wszystkie pozostałe sygnały. Domyślnie wybrano sygnał o największej liczbie próbek w pakiecie.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="225"/>
        <source>Select time range to be saved</source>
        <translation>Wybierz zakres czasu do zapisania</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="252"/>
        <source>Total number of packets in the source file</source>
        <translation>Całkowita liczba pakietów w pliku źródłowym</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="265"/>
        <source>Total duration of the source data (h:m:s.ms)</source>
        <translation>Całkowity czas trwania danych źródłowych (h:m:s.ms)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="280"/>
        <source>Total duration</source>
        <translation>Cały czas trwania</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="286"/>
        <source>Selected fragment</source>
        <translation>Wybrany fragment</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="297"/>
        <source>First packet</source>
        <translation>Pierwszy pakiet</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="309"/>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="333"/>
        <source>   time (h:m:s.ms)</source>
        <translation>   czas (h:m:s.ms)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="321"/>
        <source>Last packet</source>
        <translation>Ostatni pakiet</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="346"/>
        <source>Selected fragments based on labels</source>
        <translation>Wybrane fragmenty na podstawie etykiet</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="359"/>
        <source>Labels file</source>
        <translation>Plik etykiet</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="385"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="386"/>
        <source>From [s]</source>
        <translation>Od [s]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="387"/>
        <source>To [s]</source>
        <translation>Do [s]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="388"/>
        <source>Duration [s]</source>
        <translation>Czas trwania [s]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="408"/>
        <source>Save to text options</source>
        <translation>Opcje zapisu do pliku tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="437"/>
        <source>Save time of storing</source>
        <translation>Zapisz czas zapisu</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="442"/>
        <source>Save storing program name</source>
        <translation>Zapisz nazwę programu zapisującego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="447"/>
        <source>Save original data file name</source>
        <translation>Zapisz nazwę oryginalnego pliku danych</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="452"/>
        <source>Save date of storing</source>
        <translation>Zapisz datę zapisu</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="457"/>
        <source>Save data information</source>
        <translation>Zapisz informacje o danych</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="462"/>
        <source>Save signals&apos; description</source>
        <translation>Zapisz opis sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="474"/>
        <source>Decimal mark</source>
        <translation>Znak dziesiętny</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="479"/>
        <source>locale specific</source>
        <translation>zgodny z ustawieniami regionalnymi</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="485"/>
        <source>decimal point</source>
        <translation>kropka dziesiętna</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="490"/>
        <source>Calibration</source>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="495"/>
        <source>save calibrated values (if calibrated)</source>
        <translation>zapisz wartości skalibrowane (jeśli skalibrowano)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="501"/>
        <source>save orginal (raw) values</source>
        <translation>zapisz oryginalne (surowe) wartości</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="511"/>
        <source>Fields separator</source>
        <translation>Separator pól</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="551"/>
        <source>Summary of the destination file</source>
        <translation>Podsumowanie pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="578"/>
        <source>File name:</source>
        <translation>Nazwa pliku:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="591"/>
        <source>Information:</source>
        <translation>Informacje:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="607"/>
        <source>Packet range:</source>
        <translation>Zakres pakietów:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="620"/>
        <source>Time range:</source>
        <translation>Zakres czasu:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="633"/>
        <source>Signals:</source>
        <translation>Sygnały:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="664"/>
        <location filename="../../src/filebrowser/saveprogressdialog.cpp" line="10"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="665"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="680"/>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.ui" line="688"/>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="249"/>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="78"/>
        <source>Save as ascii wizard</source>
        <translation>Kreator zapisu do pliku tekstowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="84"/>
        <source>Cannot load data file information! Probably file format is incorrect or data is corrupted.</source>
        <translation>Nie można wczytać informacji o pliku danych! Prawdopodobnie format pliku jest niepoprawny lub dane są uszkodzone.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="97"/>
        <source>copy of</source>
        <translation>kopia</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="249"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="257"/>
        <source>Ascii file (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="257"/>
        <source>Vexa data file (*.vexa)</source>
        <translation>Plik danych Vexa (*.vexa)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="258"/>
        <location filename="../../src/filebrowser/datasavedlg_range.cpp" line="78"/>
        <source>All files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="260"/>
        <source>Select destination file</source>
        <translation>Wybierz plik docelowy</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="272"/>
        <source>Destination file already exists! Please change the file name or remove previous file</source>
        <translation>Plik docelowy już istnieje! Zmień nazwę pliku lub usuń poprzedni plik</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="373"/>
        <source>%1 (%L2 Hz)</source>
        <translation>%1 (%L2 Hz)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="414"/>
        <source>No destination file name</source>
        <translation>Brak nazwy pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="426"/>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="531"/>
        <source>Input and destination files cannot have the same name!</source>
        <translation>Plik wejściowy i docelowy nie mogą mieć tej samej nazwy!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="434"/>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="525"/>
        <source>Cannot create destination file (%1)!</source>
        <translation>Nie można utworzyć pliku docelowego (%1)!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="450"/>
        <source>The description is longer than the %1 bytes a data file&apos;s header holds for it: the new data file keeps its first %2 of %3 characters.</source>
        <translation>Opis jest dłuższy niż %1 bajtów, które nagłówek pliku danych na niego mieści: nowy plik danych zachowa jego pierwsze %2 z %3 znaków.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="466"/>
        <source>Invalid frame range (first greater then last)</source>
        <translation>Niepoprawny zakres pakietów (pierwszy nie jest mniejszy od ostatniego)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="481"/>
        <source>all frames</source>
        <translation>wszystkie pakiety</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="481"/>
        <source>whole duration</source>
        <translation>cały czas trwania</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="487"/>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="578"/>
        <source>No signals selected!</source>
        <translation>Nie wybrano sygnałów!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="517"/>
        <source>None of the labels lies inside the recording.</source>
        <translation>Żadna z etykiet nie leży w obrębie nagrania.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="526"/>
        <source>a label makes a name outside the destination folder</source>
        <translation>etykieta tworzy nazwę poza folderem docelowym</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="549"/>
        <source>The file %1 already exists. Do you want to replace it?</source>
        <translation>Plik %1 już istnieje. Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="554"/>
        <source>and %1 more</source>
        <translation>i %1 więcej</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="555"/>
        <source>These files already exist:
%1
Do you want to replace them?</source>
        <translation>Te pliki już istnieją:
%1
Czy chcesz je zastąpić?</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="571"/>
        <source>Source file header cannot be read. File can be damaged or invalid.</source>
        <translation>Nie można odczytać nagłówka pliku źródłowego. Plik może być uszkodzony lub nieprawidłowy.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="600"/>
        <source>Writing the destination file failed (%1). The file was not saved.</source>
        <translation>Zapis pliku docelowego nie powiódł się (%1). Plik nie został zapisany.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="604"/>
        <source>Source file cannot be read (%1).</source>
        <translation>Nie można odczytać pliku źródłowego (%1).</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_range.cpp" line="77"/>
        <source>Select labels file</source>
        <translation>Wybierz plik etykiet</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_range.cpp" line="78"/>
        <source>Labels file (*.lab)</source>
        <translation>Plik etykiet (*.lab)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/saverange.cpp" line="134"/>
        <source>Label No. %1</source>
        <translation>Etykieta nr %1</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/saverange.cpp" line="212"/>
        <source>from %L1 to %L2 (total %L3)</source>
        <translation>od %L1 do %L2 (razem %L3)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/saverange.cpp" line="216"/>
        <source>from %1 to %2 (total %3)</source>
        <translation>od %1 do %2 (razem %3)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/saverange.cpp" line="226"/>
        <source>%1 fragments from labels (%2 frames)</source>
        <translation>%1 fragmentów z etykiet (%2 pakietów)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/saverange.cpp" line="230"/>
        <source>%1 fragments from labels (%2 total duration)</source>
        <translation>%1 fragmentów z etykiet (łączny czas %2)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/saverange.cpp" line="234"/>
        <source>Labels cut at the end of the recording: %1</source>
        <translation>Etykiety obcięte na końcu nagrania: %1</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/saverange.cpp" line="239"/>
        <source>Labels after the end of the recording, not saved: %1</source>
        <translation>Etykiety po końcu nagrania, niezapisane: %1</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_binary.cpp" line="22"/>
        <source>The signal %1 holds values of an unknown type and cannot be saved in a data file.</source>
        <translation>Sygnał %1 zawiera wartości nieznanego typu i nie może zostać zapisany w pliku danych.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_binary.cpp" line="30"/>
        <source>Saving binary file...</source>
        <translation>Zapisywanie pliku binarnego...</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_binary.cpp" line="35"/>
        <source>Saving binary file %1</source>
        <translation>Zapisywanie pliku binarnego %1</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_binary.cpp" line="42"/>
        <source>Can&apos;t open file %1 for writing.</source>
        <translation>Nie można otworzyć pliku %1 do zapisu.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_text.cpp" line="30"/>
        <source>The signal %1 has no samples in a packet and cannot be aligned to the main signal.</source>
        <translation>Sygnał %1 nie ma próbek w pakiecie i nie może zostać dopasowany do sygnału głównego.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_text.cpp" line="38"/>
        <source>Saving data in the text file...</source>
        <translation>Zapisywanie danych w pliku tekstowym...</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_text.cpp" line="42"/>
        <source>Saving data in the text file %1</source>
        <translation>Zapisywanie danych w pliku tekstowym %1</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg_text.cpp" line="47"/>
        <source>Can&apos;t open destination file for writing (%1)!</source>
        <translation>Nie można otworzyć pliku docelowego do zapisu (%1)!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="183"/>
        <source>Number of signals</source>
        <translation>Liczba sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="185"/>
        <source>Storing program</source>
        <translation>Program zapisujący</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="188"/>
        <source>Source file</source>
        <translation>Plik źródłowy</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="190"/>
        <source>Date of storing</source>
        <translation>Data zapisu</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="193"/>
        <source>Time of storing</source>
        <translation>Czas zapisu</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="200"/>
        <source>Data information</source>
        <translation>Informacje o danych</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="214"/>
        <source>Signal No.</source>
        <translation>Nr sygnału</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="215"/>
        <source>Signal name</source>
        <translation>Nazwa sygnału</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="216"/>
        <source>Freq. period [ms]</source>
        <translation>Okres częstotl. [ms]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="217"/>
        <source>Freq samples</source>
        <translation>Próbki częstotl.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="218"/>
        <source>Value type</source>
        <translation>Typ wartości</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="219"/>
        <source>Samples per packet</source>
        <translation>Próbek w pakiecie</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="220"/>
        <source>Calibrated</source>
        <translation>Skalibrowany</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="221"/>
        <source>Calib. factor</source>
        <translation>Współcz. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="222"/>
        <source>Calib. offset</source>
        <translation>Przesun. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="223"/>
        <source>Calib. unit</source>
        <translation>Jedn. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="237"/>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="241"/>
        <source>No</source>
        <translation>Nie</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/savetexttable.cpp" line="247"/>
        <source>No.</source>
        <translation>Nr</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/datasavedlg.cpp" line="511"/>
        <source>Failed to load labels from file %1</source>
        <translation>Nie udało się wczytać etykiet z pliku %1</translation>
    </message>
</context>
<context>
    <name>VodaDiviDidazu</name>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="31"/>
        <source>Full name</source>
        <translation>Pełna nazwa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="31"/>
        <source>Short name</source>
        <translation>Skrót</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="31"/>
        <source>Freq. [Hz]</source>
        <translation>Częst. [Hz]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="32"/>
        <source>Samples/Packet</source>
        <translation>Próbek/pakiet</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="32"/>
        <source>Sample size [B]</source>
        <translation>Rozmiar próbki [B]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="32"/>
        <source>Sample type</source>
        <translation>Typ próbki</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="33"/>
        <source>Calib. unit</source>
        <translation>Jedn. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="33"/>
        <source>Calib. factor</source>
        <translation>Współcz. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="33"/>
        <source>Calib. offset</source>
        <translation>Przesun. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="113"/>
        <source>Signal name</source>
        <translation>Nazwa sygnału</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="126"/>
        <source>The file %1 already exists!
Would you like to overwrite it?</source>
        <translation>Plik %1 już istnieje!
Czy chcesz go nadpisać?</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="127"/>
        <source>Yes, continue</source>
        <translation>Tak, kontynuuj</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="127"/>
        <source>No, cancel</source>
        <translation>Nie, anuluj</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="134"/>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="66"/>
        <source>Vexa data file (*.vexa)</source>
        <translation>Plik danych Vexa (*.vexa)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="134"/>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="71"/>
        <source>All files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="136"/>
        <source>Select vexa data file</source>
        <translation>Wybierz plik danych vexa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="67"/>
        <source>Can&apos;t open file %1
%2</source>
        <translation>Nie można otworzyć pliku %1
%2</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="74"/>
        <source>The file %1 has no signals in its header, so it holds no data to show.</source>
        <translation>Nagłówek pliku %1 nie zawiera sygnałów, więc plik nie ma danych do pokazania.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="91"/>
        <source>The file you are trying to open is the valid vexa data file, which seems to be corrupted.
Would you like the VodaDiviDidazu to repair it?</source>
        <translation>Otwierany plik jest poprawnym plikiem danych vexa, który wydaje się uszkodzony.
Czy VodaDiviDidazu ma go naprawić?</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="103"/>
        <source>Can&apos;t repair file &quot;%1&quot;: writing the new packet count into its header failed, so the file may have changed.</source>
        <translation>Nie można naprawić pliku &quot;%1&quot;: zapis nowej liczby pakietów w jego nagłówku nie powiódł się, więc plik mógł się zmienić.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="112"/>
        <source>The corrupted file has been succesfully repaired!</source>
        <translation>Uszkodzony plik został pomyślnie naprawiony!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="216"/>
        <source>Another run of the program is writing the file %1.
The repair goes on once it has finished.</source>
        <translation>Inne uruchomienie programu zapisuje plik %1.
Naprawa będzie kontynuowana, gdy ono skończy.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="106"/>
        <source>Can&apos;t repair file &quot;%1&quot;!</source>
        <translation>Nie można naprawić pliku &quot;%1&quot;!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="127"/>
        <source>The file does not contain any data!</source>
        <translation>Plik nie zawiera żadnych danych!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="132"/>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="144"/>
        <source>File browser</source>
        <translation>Przeglądarka plików</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="205"/>
        <source>Failed to load data header from file %1</source>
        <translation>Nie udało się wczytać nagłówka danych z pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="35"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="82"/>
        <source>Select signal to be exported</source>
        <translation>Wybierz sygnał do eksportu</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="87"/>
        <source>Text file (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="88"/>
        <source>Binary file (*.bin)</source>
        <translation>Plik binarny (*.bin)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="89"/>
        <source>Wave file (*.wav)</source>
        <translation>Plik dźwiękowy (*.wav)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="92"/>
        <source>Select output file name and type</source>
        <translation>Wybierz nazwę i typ pliku wyjściowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="105"/>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="77"/>
        <source>The output file %1 is the data file being read. Choose another name.</source>
        <translation>Plik wyjściowy %1 jest czytanym plikiem danych. Wybierz inną nazwę.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="72"/>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="174"/>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="135"/>
        <source>Can&apos;t read file %1
%2</source>
        <translation>Nie można odczytać pliku %1
%2</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="177"/>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="157"/>
        <source>Can&apos;t write file %1 (%2)! The file was not saved.</source>
        <translation>Nie można zapisać pliku %1 (%2)! Plik nie został zapisany.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="142"/>
        <source>Can&apos;t open file for writing (%1)!</source>
        <translation>Nie można otworzyć pliku do zapisu (%1)!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="152"/>
        <source>Exporting as text...</source>
        <translation>Eksport do pliku tekstowego...</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="203"/>
        <source>Signal value has no raw binary form (%1, %2 bytes). Can&apos;t save as raw.</source>
        <translation>Wartości sygnału nie mają postaci surowej binarnej (%1, %2 bajtów). Nie można zapisać jako plik surowy.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="157"/>
        <source>Exporting as raw...</source>
        <translation>Eksport do pliku surowego...</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="222"/>
        <source>Signal value is not an integer. Can&apos;t save as wave.</source>
        <translation>Wartość sygnału nie jest liczbą całkowitą. Nie można zapisać jako plik dźwiękowy.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="225"/>
        <source>The signal is too long for a wave file: its %1 bytes of samples exceed the format&apos;s 4 GB. Can&apos;t save as wave.</source>
        <translation>Sygnał jest za długi dla pliku dźwiękowego: jego %1 bajtów próbek przekracza 4 GB dopuszczalne w tym formacie. Nie można zapisać jako plik dźwiękowy.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="230"/>
        <source>The signal&apos;s rate of %1 Hz does not fit a wave file. Can&apos;t save as wave.</source>
        <translation>Częstotliwość sygnału %1 Hz nie mieści się w pliku dźwiękowym. Nie można zapisać jako plik dźwiękowy.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="235"/>
        <source>Size of the signal value is more than to 2 bytes.
Would you like to continue with all values cut down to 2 bytes?</source>
        <translation>Rozmiar wartości sygnału przekracza 2 bajty.
Czy chcesz kontynuować, obcinając wszystkie wartości do 2 bajtów?</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_export.cpp" line="161"/>
        <source>Exporting as wave...</source>
        <translation>Eksport do pliku dźwiękowego...</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="26"/>
        <source>Failed to open file</source>
        <translation>Nie udało się otworzyć pliku</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="32"/>
        <source>Select packet counter signal</source>
        <translation>Wybierz sygnał licznika pakietów</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="36"/>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="166"/>
        <source>The signal %1 has no samples to count packets by.</source>
        <translation>Sygnał %1 nie ma próbek, według których można liczyć pakiety.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="45"/>
        <source>Enter counter max value</source>
        <translation>Podaj maksymalną wartość licznika</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="54"/>
        <source>The counter %1 holds only %2 values, 0 to %3: a counter max value above %2 would read each of its wraps as lost packets.</source>
        <translation>Licznik %1 przyjmuje tylko %2 wartości, od 0 do %3: przy maksymalnej wartości licznika powyżej %2 każde jego przejście przez zero zostałoby odczytane jako utracone pakiety.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="69"/>
        <source>Select destination file name</source>
        <translation>Wybierz nazwę pliku docelowego</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="70"/>
        <source>_gaps_filled</source>
        <translation>_uzupelniony</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="160"/>
        <source>Failed to update data header with new packet number in destination file %1 (%2)</source>
        <translation>Nie udało się zapisać nowej liczby pakietów w nagłówku pliku docelowego %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="93"/>
        <source>Filling packet gaps</source>
        <translation>Uzupełnianie luk w pakietach</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="93"/>
        <source>Abort</source>
        <translation>Przerwij</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="108"/>
        <source>The counter jumps from %1 to %2 in packet %3, more than half of its range (%4): either %5 packets were lost or it stepped back by %6. Fill %5 lost packets?</source>
        <translation>Licznik przeskakuje z %1 na %2 w pakiecie %3, o więcej niż połowę swojego zakresu (%4): albo utracono %5 pakietów, albo licznik cofnął się o %6. Uzupełnić %5 utraconych pakietów?</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="140"/>
        <source>Gaps in data filled and saved successfully!</source>
        <translation>Luki w danych zostały uzupełnione i zapisane!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="141"/>
        <source>Destination file %1</source>
        <translation>Plik docelowy %1</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="142"/>
        <source>Added %1 packets.</source>
        <translation>Dodano pakietów: %1.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="52"/>
        <source>Nothing was saved.</source>
        <translation>Nic nie zostało zapisane.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="88"/>
        <source>Can&apos;t open destination file %1 for writing (%2)</source>
        <translation>Nie można otworzyć pliku docelowego %1 do zapisu (%2)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="150"/>
        <source>The jump at packet %1 was not filled.</source>
        <translation>Przeskok w pakiecie %1 nie został uzupełniony.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="170"/>
        <source>The packets of %1 are too large to be filled (%2 bytes each).</source>
        <translation>Pakiety pliku %1 są za duże do uzupełniania (po %2 bajtów).</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="175"/>
        <source>Can&apos;t read packet %1 of file %2.</source>
        <translation>Nie można odczytać pakietu %1 pliku %2.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="179"/>
        <source>The counter value %1 in packet %2 is not below the counter max value %3.</source>
        <translation>Wartość licznika %1 w pakiecie %2 nie jest mniejsza od maksymalnej wartości licznika %3.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_gaps.cpp" line="186"/>
        <source>Filling the gaps up to packet %1 would give more packets than a data file can hold.</source>
        <translation>Uzupełnienie luk do pakietu %1 dałoby więcej pakietów, niż może pomieścić plik danych.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_import.cpp" line="14"/>
        <source>BDF/EDF file (*.bdf *.edf *.rec);;BioSemi Data File (*.bdf);;European Data File (*.edf);;Recording file (*.rec);;All files (*)</source>
        <translation>Plik BDF/EDF (*.bdf *.edf *.rec);;Plik danych BioSemi (*.bdf);;Plik European Data Format (*.edf);;Plik nagrania (*.rec);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_import.cpp" line="18"/>
        <source>Select BDF/EDF file</source>
        <translation>Wybierz plik BDF/EDF</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_import.cpp" line="34"/>
        <source>The file %1 would be converted into itself. Give it the suffix of its format (.edf, .bdf or .rec) and import it again.</source>
        <translation>Plik %1 zostałby przekonwertowany sam na siebie. Nadaj mu rozszerzenie jego formatu (.edf, .bdf lub .rec) i zaimportuj go ponownie.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_wizards.cpp" line="84"/>
        <source>Failed to setup processing wizard!</source>
        <translation>Nie udało się przygotować kreatora przetwarzania!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_wizards.cpp" line="94"/>
        <source>Failed to setup analysis wizard!</source>
        <translation>Nie udało się przygotować kreatora analizy!</translation>
    </message>
</context>
<context>
    <name>VodaDiviDidazuBase</name>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="14"/>
        <source>File browser</source>
        <translation>Przeglądarka plików</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="62"/>
        <source>Select Vexa data file</source>
        <translation>Wybierz plik danych Vexa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="65"/>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="81"/>
        <source>Import</source>
        <translation>Importuj</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="107"/>
        <source>Save selected signals into the antoher vexa data file</source>
        <translation>Zapisz wybrane sygnały w innym pliku danych vexa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="110"/>
        <source>Save as...</source>
        <translation>Zapisz jako...</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="132"/>
        <source>Save selected signals in the ascii format</source>
        <translation>Zapisz wybrane sygnały w formacie tekstowym</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="135"/>
        <source>Save as text</source>
        <translation>Zapisz jako tekst</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="151"/>
        <source>Export signal in selected format</source>
        <translation>Eksportuj sygnał w wybranym formacie</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="154"/>
        <source>Export</source>
        <translation>Eksportuj</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="180"/>
        <source>Fill packets gaps in data file</source>
        <translation>Uzupełnij luki w pakietach pliku danych</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="183"/>
        <source>Repair</source>
        <translation>Napraw</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="199"/>
        <source>Processing</source>
        <translation>Przetwarzanie</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="212"/>
        <source>Analysis</source>
        <translation>Analiza</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="244"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="289"/>
        <source>Storing program:</source>
        <translation>Program zapisujący:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="324"/>
        <source>Number of packets:</source>
        <translation>Liczba pakietów:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="359"/>
        <source>File version:</source>
        <translation>Wersja pliku:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="414"/>
        <source>Total duration:</source>
        <translation>Całkowity czas:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="449"/>
        <source>Date of storing:</source>
        <translation>Data zapisu:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="484"/>
        <source>Time of storing:</source>
        <translation>Czas zapisu:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="559"/>
        <source>Notes</source>
        <translation>Notatki</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="593"/>
        <source>Sensor technical parameters</source>
        <translation>Parametry techniczne czujników</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="645"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="650"/>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="676"/>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
</context>
</TS>

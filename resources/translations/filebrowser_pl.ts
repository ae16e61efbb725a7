<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>VodaDiviDidazu</name>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="29"/>
        <source>Full name</source>
        <translation>Pełna nazwa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="29"/>
        <source>Short name</source>
        <translation>Skrót</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="29"/>
        <source>Freq. [Hz]</source>
        <translation>Częst. [Hz]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="30"/>
        <source>Samples/Packet</source>
        <translation>Próbek/pakiet</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="30"/>
        <source>Sample size [B]</source>
        <translation>Rozmiar próbki [B]</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="30"/>
        <source>Sample type</source>
        <translation>Typ próbki</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="31"/>
        <source>Calib. unit</source>
        <translation>Jedn. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="31"/>
        <source>Calib. factor</source>
        <translation>Współcz. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="31"/>
        <source>Calib. offset</source>
        <translation>Przesun. kalibr.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="108"/>
        <source>Vexa data file (*.vexa)</source>
        <translation>Plik danych Vexa (*.vexa)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="108"/>
        <source>All files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu.cpp" line="110"/>
        <source>Select vexa data file</source>
        <translation>Wybierz plik danych vexa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="48"/>
        <source>Can&apos;t open file %1
%2</source>
        <translation>Nie można otworzyć pliku %1
%2</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="52"/>
        <source>The file %1 has no signals in its header, so it holds no data to show.</source>
        <translation>Nagłówek pliku %1 nie zawiera sygnałów, więc plik nie ma danych do pokazania.</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="66"/>
        <source>The file you are trying to open is the valid vexa data file, which seems to be corrupted.
Would you like the VodaDiviDidazu to repair it?</source>
        <translation>Otwierany plik jest poprawnym plikiem danych vexa, który wydaje się uszkodzony.
Czy VodaDiviDidazu ma go naprawić?</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="72"/>
        <source>The corrupted file has been succesfully repaired!</source>
        <translation>Uszkodzony plik został pomyślnie naprawiony!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="74"/>
        <source>Can&apos;t repair file &quot;%1&quot;!</source>
        <translation>Nie można naprawić pliku &quot;%1&quot;!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="88"/>
        <source>The file does not contain any data!</source>
        <translation>Plik nie zawiera żadnych danych!</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="93"/>
        <source>File browser</source>
        <translation>Przeglądarka plików</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazu_open.cpp" line="145"/>
        <source>Failed to load data header from file %1</source>
        <translation>Nie udało się wczytać nagłówka danych z pliku %1</translation>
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
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="330"/>
        <source>Number of packets:</source>
        <translation>Liczba pakietów:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="371"/>
        <source>File version:</source>
        <translation>Wersja pliku:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="432"/>
        <source>Total duration:</source>
        <translation>Całkowity czas:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="473"/>
        <source>Date of storing:</source>
        <translation>Data zapisu:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="514"/>
        <source>Time of storing:</source>
        <translation>Czas zapisu:</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="595"/>
        <source>Notes</source>
        <translation>Notatki</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="629"/>
        <source>Sensor technical parameters</source>
        <translation>Parametry techniczne czujników</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="681"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="686"/>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <location filename="../../src/filebrowser/vodadivididazubase.ui" line="712"/>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
</context>
</TS>

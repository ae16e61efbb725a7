<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>CalibrationDlgBase</name>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="6"/>
        <source>Signal calibration</source>
        <translation>Kalibracja sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="27"/>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="42"/>
        <source>Signal</source>
        <translation>Sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="65"/>
        <source>Calibration ranges</source>
        <translation>Zakresy kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="80"/>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="81"/>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="82"/>
        <source>Span</source>
        <translation>Rozpiętość</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="83"/>
        <source>Factor</source>
        <translation>Współczynnik</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="88"/>
        <source>Calibration parameters</source>
        <translation>Parametry kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="93"/>
        <source>Enter range</source>
        <translation>Podaj zakres</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="103"/>
        <source>Enter units</source>
        <translation>Podaj jednostki</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="117"/>
        <source>Enter offset</source>
        <translation>Podaj przesunięcie</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="128"/>
        <source>Calibration method</source>
        <translation>Metoda kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="133"/>
        <source>sequence of calibration ranges</source>
        <translation>kolejne zakresy kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="139"/>
        <source>independent ranges</source>
        <translation>niezależne zakresy</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="147"/>
        <source>Results</source>
        <translation>Wyniki</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="152"/>
        <source>Average span</source>
        <translation>Średnia rozpiętość</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="170"/>
        <source>Std. deviation</source>
        <translation>Odch. standardowe</translation>
    </message>
    <message>
        <location filename="../../src/signals/calibrationdlgbase.ui" line="183"/>
        <source>Calibration factor</source>
        <translation>Współczynnik kalibracji</translation>
    </message>
</context>
<context>
    <name>DirectCalibrationDlgBase</name>
    <message>
        <location filename="../../src/signals/directcalibrationdlgbase.ui" line="6"/>
        <source>Direct signal calibration</source>
        <translation>Bezpośrednia kalibracja sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/directcalibrationdlgbase.ui" line="21"/>
        <source>Calibration signal</source>
        <translation>Kalibrowany sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/directcalibrationdlgbase.ui" line="40"/>
        <source>Calibration factor</source>
        <translation>Współczynnik kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/directcalibrationdlgbase.ui" line="55"/>
        <source>Calibration offset</source>
        <translation>Przesunięcie kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/directcalibrationdlgbase.ui" line="77"/>
        <source>Calibration unit</source>
        <translation>Jednostka kalibracji</translation>
    </message>
</context>
<context>
    <name>MarkersManagerDlg</name>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="86"/>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="86"/>
        <source>Duration</source>
        <translation>Czas trwania</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="86"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="86"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="86"/>
        <source>Signal</source>
        <translation>Sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="87"/>
        <source>Position</source>
        <translation>Pozycja</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="87"/>
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="87"/>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="94"/>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="122"/>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="240"/>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="314"/>
        <source>&lt;keep&gt;</source>
        <translation>&lt;bez zmian&gt;</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="121"/>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="241"/>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="315"/>
        <source>&lt;not used&gt;</source>
        <translation>&lt;nieużywane&gt;</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="297"/>
        <source>Start time value has invalid format (should be positive time in seconds)!</source>
        <translation>Czas początku ma niepoprawny format (powinien być dodatnim czasem w sekundach)!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="298"/>
        <source>End time value has invalid format (should be positive time in seconds)!</source>
        <translation>Czas końca ma niepoprawny format (powinien być dodatnim czasem w sekundach)!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="304"/>
        <source>Start time value exceed maximum data time (%1 s)!</source>
        <translation>Czas początku przekracza maksymalny czas danych (%1 s)!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="305"/>
        <source>End time value exceed maximum data time (%1 s)!</source>
        <translation>Czas końca przekracza maksymalny czas danych (%1 s)!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="353"/>
        <source>End time must be greater than start time!</source>
        <translation>Czas końca musi być większy niż czas początku!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="362"/>
        <source>Position value has invalid format!</source>
        <translation>Pozycja ma niepoprawny format!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="400"/>
        <source>Some start/end time changes has not been done
due to inconsistency in timing
(start time cannot be greater than end time)!</source>
        <translation>Niektóre zmiany czasu początku lub końca nie zostały wykonane
z powodu niespójności czasów
(czas początku nie może być większy niż czas końca)!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="405"/>
        <source>Succesfully updated %1 label(s)!</source>
        <translation>Zaktualizowano etykiety: %1!</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="414"/>
        <source>Please confirm deleting one label</source>
        <translation>Potwierdź usunięcie jednej etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="415"/>
        <source>Please confirm deleting %1 labels</source>
        <translation>Potwierdź usunięcie etykiet: %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="417"/>
        <source>Yes, delete</source>
        <translation>Tak, usuń</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlg.cpp" line="417"/>
        <source>No, cancel!</source>
        <translation>Nie, anuluj!</translation>
    </message>
</context>
<context>
    <name>MarkersManagerDlgBase</name>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="14"/>
        <source>Labels manager</source>
        <translation>Menedżer etykiet</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="49"/>
        <source>Selected label(s) properties</source>
        <translation>Właściwości zaznaczonych etykiet</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="94"/>
        <source>Label type</source>
        <translation>Typ etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="128"/>
        <source>Label name</source>
        <translation>Nazwa etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="138"/>
        <source>Label description</source>
        <translation>Opis etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="148"/>
        <source>Label color</source>
        <translation>Kolor etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="194"/>
        <source>&lt;keep&gt;</source>
        <translation>&lt;bez zmian&gt;</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="210"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="278"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="288"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="298"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="308"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="318"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="328"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="338"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="348"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="358"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="368"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="248"/>
        <source>Edit label templates</source>
        <translation>Edytuj szablony etykiet</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="266"/>
        <source>Label template</source>
        <translation>Szablon etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="414"/>
        <source>Signal</source>
        <translation>Sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="448"/>
        <source>Start time</source>
        <translation>Czas początku</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="468"/>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="489"/>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="475"/>
        <source>End time</source>
        <translation>Czas końca</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="496"/>
        <source>Position</source>
        <translation>Pozycja</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="548"/>
        <source>Apply changes</source>
        <translation>Zastosuj zmiany</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="561"/>
        <source>Reset changes</source>
        <translation>Cofnij zmiany</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="611"/>
        <source>Delete labels</source>
        <translation>Usuń etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/markersmanagerdlgbase.ui" line="666"/>
        <source>1</source>
        <translation>1</translation>
    </message>
</context>
<context>
    <name>PlotPrint</name>
    <message>
        <location filename="../../src/signals/plotprint.cpp" line="73"/>
        <source>This page holds %1 of the %2 plots shown: hide the others to print them on it.</source>
        <translation>Ta strona mieści %1 z %2 pokazanych wykresów: ukryj pozostałe, aby je na niej wydrukować.</translation>
    </message>
</context>
<context>
    <name>RecordingReader</name>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="74"/>
        <location filename="../../src/signals/recordingreader.cpp" line="83"/>
        <source>Failed to load file header</source>
        <translation>Nie udało się wczytać nagłówka pliku</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="76"/>
        <location filename="../../src/signals/recordingreader.cpp" line="91"/>
        <source>The file you are trying to open does not contain any data!</source>
        <translation>Plik, który próbujesz otworzyć, nie zawiera żadnych danych!</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="85"/>
        <source>The file you are trying to open is the valid vexa file but the header is corrupted.</source>
        <translation>Plik, który próbujesz otworzyć, jest poprawnym plikiem vexa, ale jego nagłówek jest uszkodzony.</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="87"/>
        <source>Use VodaDiviDidazu module to reconstruct it.</source>
        <translation>Użyj modułu VodaDiviDidazu, aby go odtworzyć.</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="94"/>
        <source>The file you are trying to open is too large to be shown.</source>
        <translation>Plik, który próbujesz otworzyć, jest zbyt duży, by go wyświetlić.</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="103"/>
        <source>Its signal %1 holds %2 samples; the Signals browser holds at most %3 samples of a signal of its type (%4 hours at its rate). A shorter time range of the recording, saved through the File browser&apos;s save wizard (&quot;Save as...&quot;), can be shown.</source>
        <translation>Jego sygnał %1 ma %2 próbek; przeglądarka sygnałów mieści co najwyżej %3 próbek sygnału tego typu (%4 godzin przy jego częstotliwości). Krótszy zakres czasu nagrania, zapisany przez kreator zapisu przeglądarki plików („Zapisz jako...”), da się wyświetlić.</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="125"/>
        <location filename="../../src/signals/recordingreader.cpp" line="144"/>
        <source>There is not enough memory to show the file you are trying to open.</source>
        <translation>Za mało pamięci, by wyświetlić plik, który próbujesz otworzyć.</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="498"/>
        <source>The file %1 changed while it was read.</source>
        <translation>Plik %1 zmienił się w trakcie odczytu.</translation>
    </message>
    <message>
        <location filename="../../src/signals/recordingreader.cpp" line="501"/>
        <source>The file %1 could not be read.</source>
        <translation>Nie można odczytać pliku %1.</translation>
    </message>
</context>
<context>
    <name>ReviewFrame</name>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="33"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="276"/>
        <source>Text file (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="43"/>
        <source>MultiPlot default scheme</source>
        <translation>Domyślny schemat wykresu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="48"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="219"/>
        <source>New label name</source>
        <translation>Nazwa nowej etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="49"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="220"/>
        <source>New label description</source>
        <translation>Opis nowej etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="52"/>
        <source>MultiPlot print scheme</source>
        <translation>Schemat wydruku wykresu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="78"/>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="79"/>
        <source>s</source>
        <comment>Time units</comment>
        <translation>s</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="95"/>
        <source>Open labels</source>
        <translation>Otwórz etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="97"/>
        <source>Add labels</source>
        <translation>Dodaj etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="99"/>
        <source>Save labels</source>
        <translation>Zapisz etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="101"/>
        <source>Save labels as...</source>
        <translation>Zapisz etykiety jako...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="103"/>
        <source>Export labels...</source>
        <translation>Eksportuj etykiety...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="106"/>
        <source>Manage labels</source>
        <translation>Zarządzaj etykietami</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="108"/>
        <source>Clear labels</source>
        <translation>Usuń etykiety</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="115"/>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="116"/>
        <source>Plot style</source>
        <translation>Styl wykresu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="118"/>
        <source>Signals scale</source>
        <translation>Skala sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="121"/>
        <source>Print selected range</source>
        <translation>Drukuj wybrany zakres</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="124"/>
        <source>Print current page</source>
        <translation>Drukuj bieżącą stronę</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="127"/>
        <source>Acquire screenshot</source>
        <translation>Zrób zrzut ekranu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="130"/>
        <source>Go to time...</source>
        <translation>Przejdź do czasu...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="133"/>
        <source>Selection time</source>
        <translation>Czas zaznaczenia</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="144"/>
        <source>Mark calibration point</source>
        <translation>Zaznacz punkt kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="146"/>
        <source>Delete calibration point</source>
        <translation>Usuń punkt kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="148"/>
        <source>Calculate calibration factor</source>
        <translation>Oblicz współczynnik kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="150"/>
        <source>Clear calibration points</source>
        <translation>Usuń punkty kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="154"/>
        <source>Direct calibration</source>
        <translation>Kalibracja bezpośrednia</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="156"/>
        <source>Clear signal calibration</source>
        <translation>Usuń kalibrację sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="158"/>
        <source>Edit label</source>
        <translation>Edytuj etykietę</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="160"/>
        <source>Delete label</source>
        <translation>Usuń etykietę</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="163"/>
        <source>Show all signals</source>
        <translation>Pokaż wszystkie sygnały</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="165"/>
        <source>Show only this signal</source>
        <translation>Pokaż tylko ten sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="167"/>
        <source>Hide this signal</source>
        <translation>Ukryj ten sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="169"/>
        <source>Change scale type to automatic</source>
        <translation>Zmień typ skali na automatyczną</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="171"/>
        <source>Change scale type to fixed</source>
        <translation>Zmień typ skali na stałą</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="173"/>
        <source>Change scale type to tracing</source>
        <translation>Zmień typ skali na śledzącą</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="176"/>
        <source>Edit signal scale...</source>
        <translation>Edytuj skalę sygnału...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="278"/>
        <source>Yes, save</source>
        <translation>Tak, zapisz</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="278"/>
        <source>No, do not save</source>
        <translation>Nie, nie zapisuj</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="278"/>
        <source>Cancel operation</source>
        <translation>Anuluj operację</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="286"/>
        <source>There are unsaved changes in this file. Would you like to save them?</source>
        <translation>W tym pliku są niezapisane zmiany. Czy chcesz je zapisać?</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe.cpp" line="294"/>
        <source>There are unsaved changes in labels for this file. Would you like to save them?</source>
        <translation>W etykietach tego pliku są niezapisane zmiany. Czy chcesz je zapisać?</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="184"/>
        <source>a calibration without a unit</source>
        <translation>kalibracja bez jednostki</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="185"/>
        <source>a cleared calibration that keeps its unit</source>
        <translation>usunięta kalibracja, która zachowuje jednostkę</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="187"/>
        <source>the factor %1</source>
        <translation>współczynnik %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="189"/>
        <source>the offset %1</source>
        <translation>przesunięcie %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="191"/>
        <source>the unit &quot;%1&quot;</source>
        <translation>jednostka &quot;%1&quot;</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="194"/>
        <source>The header version %1 of the file %2 cannot hold the calibration of these signals:
%3
The calibration was not stored; it stays in this window unsaved.</source>
        <translation>Nagłówek w wersji %1 pliku %2 nie może przechować kalibracji tych sygnałów:
%3
Kalibracja nie została zapisana; pozostaje w tym oknie niezapisana.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="209"/>
        <source>no calibration</source>
        <translation>brak kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="211"/>
        <source>factor %1, offset %2, unit &quot;%3&quot;</source>
        <translation>współczynnik %1, przesunięcie %2, jednostka &quot;%3&quot;</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="225"/>
        <source>%1: in the file %2; in this window %3</source>
        <translation>%1: w pliku %2; w tym oknie %3</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="231"/>
        <source>Another window or program stored a calibration of these signals in the file %1 after this window read it:
%2
Would you like to overwrite it with the calibration of this window?</source>
        <translation>Inne okno lub program zapisało kalibrację tych sygnałów w pliku %1 po tym, jak to okno go odczytało:
%2
Czy chcesz ją zastąpić kalibracją z tego okna?</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="247"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="304"/>
        <source>Failed to open file %1</source>
        <translation>Nie udało się otworzyć pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="252"/>
        <source>There are calibrated signals in the current data file,
</source>
        <translation>W bieżącym pliku danych są skalibrowane sygnały,
</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="253"/>
        <source>but the header version is too old and does not support calibration.
</source>
        <translation>ale wersja nagłówka jest zbyt stara i nie obsługuje kalibracji.
</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="254"/>
        <source>If you want to store calibration please convert this data file
</source>
        <translation>Aby zapisać kalibrację, przekonwertuj ten plik danych
</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="255"/>
        <source>using the &quot;Save as binary&quot; option in VodaDivi Didazu</source>
        <translation>opcją &quot;Zapisz jako binarny&quot; w programie VodaDivi Didazu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="281"/>
        <source>Another run of the program is writing the file %1.
The calibration is stored once it has finished.</source>
        <translation>Inne uruchomienie programu zapisuje plik %1.
Kalibracja zostanie zapisana, gdy ono skończy.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="286"/>
        <source>The calibration was not stored; it stays in this window unsaved.</source>
        <translation>Kalibracja nie została zapisana; pozostaje w tym oknie niezapisana.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="306"/>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="314"/>
        <source>Storing new calibration values...</source>
        <translation>Zapisywanie nowych wartości kalibracji...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="332"/>
        <source>An error has occured during updating file header.
%1</source>
        <translation>Podczas aktualizacji nagłówka pliku wystąpił błąd.
%1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="337"/>
        <source>The file %1 kept changing while the calibration was stored.
The calibration was not stored; it stays in this window unsaved.</source>
        <translation>Plik %1 zmieniał się podczas zapisywania kalibracji.
Kalibracja nie została zapisana; pozostaje w tym oknie jako niezapisana.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="68"/>
        <source>Failed to save labels to the file %1</source>
        <translation>Nie udało się zapisać etykiet do pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="28"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="79"/>
        <source>Vexa labels file (*.lab)</source>
        <translation>Plik etykiet Vexa (*.lab)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="43"/>
        <source>The file %1 is the data file shown in this window and cannot be overwritten.</source>
        <translation>Plik %1 jest plikiem danych pokazanym w tym oknie i nie może zostać nadpisany.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="53"/>
        <source>The label file %1 was changed by another window or program after this window read or saved it.
Saving replaces its labels with the ones shown here. Would you like to overwrite it?</source>
        <translation>Plik etykiet %1 został zmieniony przez inne okno lub program po tym, jak to okno go odczytało lub zapisało.
Zapis zastąpi jego etykiety etykietami pokazanymi tutaj. Czy chcesz go nadpisać?</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="81"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="282"/>
        <source>Select destination file</source>
        <translation>Wybierz plik docelowy</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="113"/>
        <source>Select Vexa labels file</source>
        <translation>Wybierz plik etykiet Vexa</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="125"/>
        <source>Failed to load labels from file %1</source>
        <translation>Nie udało się wczytać etykiet z pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="171"/>
        <source>This operation will remove all current labels! Would you like to continue?</source>
        <translation>Ta operacja usunie wszystkie bieżące etykiety! Czy chcesz kontynuować?</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="277"/>
        <source>CSV file (*.csv)</source>
        <translation>Plik CSV (*.csv)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="308"/>
        <source>Failed to write file %1</source>
        <translation>Nie udało się zapisać pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="50"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="28"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="278"/>
        <source>All files (*)</source>
        <translation>Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="91"/>
        <location filename="../../src/signals/reviewframe_labels.cpp" line="295"/>
        <source>The file %1 already exists! Would you like to overwrite it?</source>
        <translation>Plik %1 już istnieje! Czy chcesz go nadpisać?</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="48"/>
        <source>Select vexa data file</source>
        <translation>Wybierz plik danych vexa</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="49"/>
        <source>Vexa data (*.vexa)</source>
        <translation>Dane Vexa (*.vexa)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="66"/>
        <source>The file %1 could not be found!</source>
        <translation>Nie można znaleźć pliku %1!</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="191"/>
        <location filename="../../src/signals/reviewframe_files.cpp" line="234"/>
        <location filename="../../src/signals/reviewframe_load.cpp" line="122"/>
        <source>Custom view</source>
        <translation>Widok własny</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="211"/>
        <source>Enter new favorite signals view name</source>
        <translation>Podaj nazwę nowego ulubionego widoku sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="216"/>
        <source>New favorite signals view name must be unique. Please try again.</source>
        <translation>Nazwa nowego ulubionego widoku sygnałów musi być unikalna. Spróbuj ponownie.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_files.cpp" line="236"/>
        <source>Cannot remove default favorite signals view!</source>
        <translation>Nie można usunąć domyślnego ulubionego widoku sygnałów!</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="78"/>
        <location filename="../../src/signals/reviewframe_load.cpp" line="84"/>
        <source>Loading data header...</source>
        <translation>Wczytywanie nagłówka danych...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="78"/>
        <location filename="../../src/signals/reviewframe_print.cpp" line="148"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="92"/>
        <source>Checking selected file integrity...</source>
        <translation>Sprawdzanie spójności wybranego pliku...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="105"/>
        <source>Storing display settings for current file...</source>
        <translation>Zapisywanie ustawień wyświetlania bieżącego pliku...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="107"/>
        <source>Closing current file...</source>
        <translation>Zamykanie bieżącego pliku...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="120"/>
        <source>Loading favorite views...</source>
        <translation>Wczytywanie ulubionych widoków...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="132"/>
        <source>Initializing internal data...</source>
        <translation>Inicjalizacja danych wewnętrznych...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="168"/>
        <source>Loading file settings...</source>
        <translation>Wczytywanie ustawień pliku...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="195"/>
        <source>Looking for audio data...</source>
        <translation>Wyszukiwanie danych dźwiękowych...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="203"/>
        <source>Multiple possible audio signals found! Select signal to be played</source>
        <translation>Znaleziono kilka możliwych sygnałów dźwiękowych! Wybierz sygnał do odtwarzania</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="205"/>
        <source>Signal name</source>
        <translation>Nazwa sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="216"/>
        <location filename="../../src/signals/reviewframe_load.cpp" line="218"/>
        <source>Loading data signals...</source>
        <translation>Wczytywanie sygnałów danych...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="250"/>
        <source>Initializing audio player...</source>
        <translation>Inicjalizacja odtwarzacza dźwięku...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="268"/>
        <source>Initializing user interface...</source>
        <translation>Inicjalizacja interfejsu użytkownika...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="296"/>
        <source>Data file loaded!</source>
        <translation>Plik danych wczytany!</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_view.cpp" line="125"/>
        <source>Position %1 s</source>
        <translation>Pozycja %1 s</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_view.cpp" line="132"/>
        <source>New selector position %1 s with range %2 s</source>
        <translation>Nowa pozycja selektora %1 s z zakresem %2 s</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_view.cpp" line="172"/>
        <source>Enter time in seconds</source>
        <translation>Podaj czas w sekundach</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_view.cpp" line="185"/>
        <source>Enter new selection time in seconds</source>
        <translation>Podaj nowy czas zaznaczenia w sekundach</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_view.cpp" line="361"/>
        <source>Signal: %1, time: %2 s, value: %3 %4</source>
        <translation>Sygnał: %1, czas: %2 s, wartość: %3 %4</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_view.cpp" line="363"/>
        <source>Signal: %1, time: %2 s, value: %3</source>
        <translation>Sygnał: %1, czas: %2 s, wartość: %3</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="18"/>
        <source>No</source>
        <translation>Nr</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="18"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="19"/>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="19"/>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="20"/>
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="20"/>
        <source>Position</source>
        <translation>Pozycja</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="21"/>
        <source>Signal</source>
        <translation>Sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="21"/>
        <source>Start [ms]</source>
        <translation>Początek [ms]</translation>
    </message>
    <message>
        <location filename="../../src/signals/labelexport.cpp" line="22"/>
        <source>End [ms]</source>
        <translation>Koniec [ms]</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_mouse.cpp" line="225"/>
        <source>Calibration</source>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_mouse.cpp" line="225"/>
        <source>Calibration point</source>
        <translation>Punkt kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_mouse.cpp" line="26"/>
        <source>Labels can be placed only within the first %1 s of a recording.</source>
        <translation>Etykiety można umieszczać tylko w pierwszych %1 s nagrania.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_calibration.cpp" line="259"/>
        <source>The signals of the file %1 are no longer the ones shown in this window.
The calibration was not stored; open the file again to calibrate it.</source>
        <translation>Sygnały pliku %1 nie są już tymi, które pokazuje to okno.
Kalibracja nie została zapisana; otwórz plik ponownie, aby go skalibrować.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_audio.cpp" line="47"/>
        <source>No audio signal found in the current data</source>
        <translation>Nie znaleziono sygnału audio w bieżących danych</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="57"/>
        <source>Enter info text</source>
        <translation>Wprowadź tekst informacyjny</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="85"/>
        <source>VexaManager - print current</source>
        <translation>VexaManager - wydruk bieżącej strony</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="28"/>
        <source>VexaManager - ReviewFrame module</source>
        <translation>VexaManager - moduł przeglądarki sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="97"/>
        <source>Printing current page...</source>
        <translation>Drukowanie bieżącej strony...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="50"/>
        <source>Printing failed: the printer could not be opened or written to.</source>
        <translation>Drukowanie nie powiodło się: nie można otworzyć drukarki ani do niej zapisać.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="124"/>
        <source>Enter time per page value (in seconds)</source>
        <translation>Podaj czas na stronę (w sekundach)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="131"/>
        <source>VexaManager - print range</source>
        <translation>VexaManager - wydruk zakresu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="162"/>
        <source>Printing page %1/%2...</source>
        <translation>Drukowanie strony %1/%2...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="188"/>
        <source>Page %1/%2</source>
        <translation>Strona %1/%2</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="209"/>
        <source>Portable Network Graphic (*.png)</source>
        <translation>Obraz PNG (*.png)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="209"/>
        <source>JPEG file (*.jpg)</source>
        <translation>Plik JPEG (*.jpg)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="210"/>
        <source>Microsoft Windows bitmap (*.bmp)</source>
        <translation>Mapa bitowa Microsoft Windows (*.bmp)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="210"/>
        <source>XWindows bitmap (*.xpm)</source>
        <translation>Mapa bitowa X Window (*.xpm)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="212"/>
        <source>Enter output file name and type</source>
        <translation>Podaj nazwę i typ pliku wyjściowego</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="220"/>
        <source>Unknown output format selected!</source>
        <translation>Wybrano nieznany format wyjściowy!</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="229"/>
        <source>The file %1 already exists.
Do you want to replace it?</source>
        <translation>Plik %1 już istnieje.
Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="239"/>
        <source>Enter output width [pixels]</source>
        <translation>Podaj szerokość obrazu [piksele]</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="243"/>
        <source>Enter output height [pixels]</source>
        <translation>Podaj wysokość obrazu [piksele]</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="251"/>
        <source>Can&apos;t created pixmap - probably too large size selected</source>
        <translation>Nie można utworzyć obrazu - prawdopodobnie wybrano zbyt duży rozmiar</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="260"/>
        <source>Exporting current page...</source>
        <translation>Eksportowanie bieżącej strony...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_print.cpp" line="294"/>
        <source>Failed to save the image to the file %1</source>
        <translation>Nie udało się zapisać obrazu do pliku %1</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_video.cpp" line="41"/>
        <source>Video files (*.avi *.mpg *.mp4 *.wmv *.vob *.swf *.rm *.mov *.flv *.3gp *.3g2);;All files (*)</source>
        <translation>Pliki wideo (*.avi *.mpg *.mp4 *.wmv *.vob *.swf *.rm *.mov *.flv *.3gp *.3g2);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_video.cpp" line="84"/>
        <source>The video ends at %1 of the recording, before this view starts: there is nothing of it to play here.</source>
        <translation>Wideo kończy się w chwili %1 nagrania, przed początkiem tego widoku: nie ma tu nic z niego do odtworzenia.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_video.cpp" line="87"/>
        <source>The video ends at %1 of the recording, before %2, where it would play from: there is nothing of it to play there.</source>
        <translation>Wideo kończy się w chwili %1 nagrania, przed chwilą %2, od której by je odtworzono: nie ma tam nic z niego do odtworzenia.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_load.cpp" line="358"/>
        <source>No sound output device can play the audio signal &quot;%1&quot; of this file</source>
        <translation>Żadne urządzenie wyjścia dźwięku nie może odtworzyć sygnału audio &quot;%1&quot; z tego pliku</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframe_statistics.cpp" line="106"/>
        <source>There is not enough memory for the signal statistics.</source>
        <translation>Za mało pamięci na statystyki sygnału.</translation>
    </message>
</context>
<context>
    <name>ReviewFrameBase</name>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="14"/>
        <source>Signals browser</source>
        <translation>Przeglądarka sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="62"/>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="93"/>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="108"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="131"/>
        <source>Labels...</source>
        <translation>Etykiety...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="144"/>
        <source>Options...</source>
        <translation>Opcje...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="176"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="228"/>
        <source>Data pen width</source>
        <translation>Grubość pióra danych</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="265"/>
        <source>Draw lines between data points</source>
        <translation>Rysuj linie między punktami danych</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="268"/>
        <source>Lines</source>
        <translation>Linie</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="296"/>
        <source>Show horizontal grid lines</source>
        <translation>Pokaż poziome linie siatki</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="327"/>
        <source>Show vertical grid lines</source>
        <translation>Pokaż pionowe linie siatki</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="371"/>
        <source>Mode:</source>
        <translation>Tryb:</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="381"/>
        <source>Arrow pointer mode</source>
        <translation>Tryb wskaźnika</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="418"/>
        <source>Signal measuring mode</source>
        <translation>Tryb pomiaru sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="452"/>
        <source>Signal calibration mode</source>
        <translation>Tryb kalibracji sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="455"/>
        <source>Calib</source>
        <translation>Kalib.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="486"/>
        <source>Signal noise statistic mode</source>
        <translation>Tryb statystyki szumu sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="489"/>
        <source>Noise</source>
        <translation>Szum</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="520"/>
        <source>Time scale selection mode</source>
        <translation>Tryb wyboru skali czasu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="523"/>
        <source>Zoom</source>
        <translation>Powiększenie</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="564"/>
        <source>Point label mode</source>
        <translation>Tryb etykiety punktu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="567"/>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="598"/>
        <source>Signal line label mode</source>
        <translation>Tryb etykiety linii sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="601"/>
        <source>Signal</source>
        <translation>Sygnał</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="632"/>
        <source>Time line label mode</source>
        <translation>Tryb etykiety linii czasu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="635"/>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="666"/>
        <source>Signal period label mode</source>
        <translation>Tryb etykiety okresu sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="669"/>
        <source>Signal p.</source>
        <translation>Okres s.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="700"/>
        <source>Time period label mode</source>
        <translation>Tryb etykiety okresu czasu</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="703"/>
        <source>Time p.</source>
        <translation>Okres cz.</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="744"/>
        <source>Audio player mode</source>
        <translation>Tryb odtwarzacza dźwięku</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="747"/>
        <source>Audio</source>
        <translation>Dźwięk</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="818"/>
        <source>Play audio signal</source>
        <translation>Odtwórz sygnał dźwiękowy</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="821"/>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="824"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="856"/>
        <source>Play audio signal in the current view</source>
        <translation>Odtwórz sygnał dźwiękowy w bieżącym widoku</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="859"/>
        <source>PlayPage</source>
        <translation>Odtwórz stronę</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="884"/>
        <source>Pause audio signal playing</source>
        <translation>Wstrzymaj odtwarzanie sygnału dźwiękowego</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="887"/>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="912"/>
        <source>Stop audio signal playing</source>
        <translation>Zatrzymaj odtwarzanie sygnału dźwiękowego</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="915"/>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="943"/>
        <source>Current playing time</source>
        <translation>Bieżący czas odtwarzania</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="988"/>
        <source>Video player mode</source>
        <translation>Tryb odtwarzacza wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="991"/>
        <source>Video</source>
        <translation>Wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1065"/>
        <source>Play video</source>
        <translation>Odtwórz wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1068"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1093"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1118"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1150"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1175"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1236"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1252"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1344"/>
        <location filename="../../src/signals/reviewframebase.ui" line="1366"/>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1090"/>
        <source>Play video in the current view</source>
        <translation>Odtwórz wideo w bieżącym widoku</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1115"/>
        <source>Pause video</source>
        <translation>Wstrzymaj wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1147"/>
        <source>Choose video file</source>
        <translation>Wybierz plik wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1172"/>
        <source>Set vexa-video synchronisation time</source>
        <translation>Ustaw czas synchronizacji vexa-wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1288"/>
        <source>Signals</source>
        <translation>Sygnały</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframebase.ui" line="1510"/>
        <source>Selection range 0 s</source>
        <translation>Zakres zaznaczenia 0 s</translation>
    </message>
</context>
<context>
    <name>ReviewFrameSetupDlgBase</name>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="6"/>
        <source>Signals browser options</source>
        <translation>Opcje przeglądarki sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="17"/>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="26"/>
        <source>enable fast drawing</source>
        <translation>włącz szybkie rysowanie</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="36"/>
        <source>Use fast drawing when displayed time is above</source>
        <translation>Używaj szybkiego rysowania, gdy wyświetlany czas przekracza</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="48"/>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="53"/>
        <source>Fast drawing precision</source>
        <translation>Dokładność szybkiego rysowania</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="71"/>
        <source>Low (faster)</source>
        <translation>Niska (szybciej)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="77"/>
        <source>High (slower)</source>
        <translation>Wysoka (wolniej)</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="95"/>
        <source>Colors</source>
        <translation>Kolory</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="104"/>
        <source>Position selector style</source>
        <translation>Wygląd selektora pozycji</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="113"/>
        <source>Background</source>
        <translation>Tło</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="118"/>
        <source>Center</source>
        <translation>Środek</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="123"/>
        <source>Font</source>
        <translation>Czcionka</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="128"/>
        <source>Selection</source>
        <translation>Zaznaczenie</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="133"/>
        <source>Font color</source>
        <translation>Kolor czcionki</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="149"/>
        <source>Fonts and colors scheme for printing</source>
        <translation>Schemat czcionek i kolorów do wydruku</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="154"/>
        <source>the same as for screen display</source>
        <translation>taki sam jak na ekranie</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="160"/>
        <source>custom</source>
        <translation>własny</translation>
    </message>
    <message>
        <location filename="../../src/signals/reviewframesetupdlgbase.ui" line="166"/>
        <source>define</source>
        <translation>określ</translation>
    </message>
</context>
<context>
    <name>SigStatDlgBase</name>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="6"/>
        <source>Signal statistic</source>
        <translation>Statystyka sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="18"/>
        <source>Signal name</source>
        <translation>Nazwa sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="33"/>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="42"/>
        <source>Calibration factor</source>
        <translation>Współczynnik kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="54"/>
        <source>use calibration factor</source>
        <translation>użyj współczynnika kalibracji</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="65"/>
        <source>Number of samples</source>
        <translation>Liczba próbek</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="77"/>
        <source>Time duration [s]</source>
        <translation>Czas trwania [s]</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="89"/>
        <source>Lost samples (left out)</source>
        <translation>Utracone próbki (pominięte)</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="107"/>
        <source>Useful signal range</source>
        <translation>Użyteczny zakres sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="123"/>
        <source>Signal statistics</source>
        <translation>Statystyki sygnału</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="132"/>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="222"/>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="144"/>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="234"/>
        <source>Maximum</source>
        <translation>Maksimum</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="156"/>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="246"/>
        <source>Range</source>
        <translation>Zakres</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="168"/>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="258"/>
        <source>Mean</source>
        <translation>Średnia</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="180"/>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="270"/>
        <source>Variance</source>
        <translation>Wariancja</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="192"/>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="282"/>
        <source>Standard deviation</source>
        <translation>Odchylenie standardowe</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="213"/>
        <source>Derivative statistics</source>
        <translation>Statystyki pochodnej</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="303"/>
        <source>Noise statistics</source>
        <translation>Statystyki szumu</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="312"/>
        <source>Peak-to-Peak</source>
        <translation>Wartość międzyszczytowa</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="324"/>
        <source>SNR [dB]</source>
        <translation>SNR [dB]</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="336"/>
        <source>Useful bits</source>
        <translation>Użyteczne bity</translation>
    </message>
    <message>
        <location filename="../../src/signals/sigstatdlgbase.ui" line="368"/>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>VideoDialog</name>
    <message>
        <location filename="../../src/signals/videodlg.ui" line="14"/>
        <source>Video player</source>
        <translation>Odtwarzacz wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.ui" line="44"/>
        <source>Volume</source>
        <translation>Głośność</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.ui" line="76"/>
        <source>Video time</source>
        <translation>Czas wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.ui" line="109"/>
        <source>Vexa time</source>
        <translation>Czas Vexa</translation>
    </message>
</context>
<context>
    <name>VideoDlg</name>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="79"/>
        <source>Video playback is not available: no media back end was found.</source>
        <translation>Odtwarzanie wideo jest niedostępne: nie znaleziono modułu multimedialnego.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="102"/>
        <source>The video file %1 could not be opened.</source>
        <translation>Nie można otworzyć pliku wideo %1.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="109"/>
        <source>Opening the video file %1...</source>
        <translation>Otwieranie pliku wideo %1...</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="109"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="121"/>
        <source>There is not enough memory to open the video file %1.</source>
        <translation>Za mało pamięci, aby otworzyć plik wideo %1.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="153"/>
        <source>The file %1 is a still picture, not a video: it has nothing to play.</source>
        <translation>Plik %1 jest nieruchomym obrazem, a nie filmem: nie ma w nim czego odtwarzać.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="162"/>
        <source>The video file %1 could not be opened: the media back end gave no answer within %2 seconds.</source>
        <translation>Nie można otworzyć pliku wideo %1: moduł multimedialny nie odpowiedział w ciągu %2 s.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="215"/>
        <source>The file %1 holds no video stream: it has no picture to show.</source>
        <translation>Plik %1 nie zawiera strumienia wideo: nie ma w nim obrazu do pokazania.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="217"/>
        <source>The video file %1 cannot be shown: no GStreamer plugin installed here decodes %2.</source>
        <translation>Nie można pokazać pliku wideo %1: żadna zainstalowana tu wtyczka GStreamera nie dekoduje formatu %2.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="222"/>
        <source>The video file %1 cannot be played.</source>
        <translation>Nie można odtworzyć pliku wideo %1.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="233"/>
        <source>Install Debian&apos;s package gstreamer1.0-libav (GStreamer&apos;s libav plugins, which decode H.264, HEVC, AAC and most videos of cameras and phones) and start the program again.</source>
        <translation>Zainstaluj pakiet Debiana gstreamer1.0-libav (wtyczki libav GStreamera, które dekodują H.264, HEVC, AAC i większość nagrań kamer i telefonów) i uruchom program ponownie.</translation>
    </message>
    <message>
        <location filename="../../src/signals/videodlg.cpp" line="236"/>
        <source>GStreamer&apos;s libav plugins (gstreamer1.0-libav) are installed and do not decode it either: Debian&apos;s gstreamer1.0-plugins-bad and gstreamer1.0-plugins-ugly hold further decoders; or convert the video to H.264 or Motion JPEG.</source>
        <translation>Wtyczki libav GStreamera (gstreamer1.0-libav) są zainstalowane i one też go nie dekodują: dalsze dekodery zawierają pakiety Debiana gstreamer1.0-plugins-bad i gstreamer1.0-plugins-ugly; można też przekonwertować wideo do H.264 lub Motion JPEG.</translation>
    </message>
</context>
<context>
    <name>VideoSyncDialog</name>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="14"/>
        <source>Vexa-Video synchronisation</source>
        <translation>Synchronizacja Vexa-wideo</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="33"/>
        <source>Vexa time (h:m:s.ms)</source>
        <translation>Czas Vexa (h:m:s.ms)</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="43"/>
        <location filename="../../src/signals/videosyncdlg.ui" line="60"/>
        <source>HH:mm:ss.zzz</source>
        <translation>HH:mm:ss.zzz</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="50"/>
        <source>Video time (h:m:s.ms)</source>
        <translation>Czas wideo (h:m:s.ms)</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="71"/>
        <source>Vexa time [sec]</source>
        <translation>Czas Vexa [s]</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="85"/>
        <source>Video time [sec]</source>
        <translation>Czas wideo [s]</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="103"/>
        <source>Vexa time [ms]</source>
        <translation>Czas Vexa [ms]</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="117"/>
        <source>Video time [ms]</source>
        <translation>Czas wideo [ms]</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="147"/>
        <source>Time format</source>
        <translation>Format czasu</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="154"/>
        <source>h:m:s.ms</source>
        <translation>h:m:s.ms</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="164"/>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <location filename="../../src/signals/videosyncdlg.ui" line="171"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
</context>
</TS>

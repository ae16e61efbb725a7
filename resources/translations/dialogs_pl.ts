<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>MultiPlotLookSetup</name>
    <message>
        <source>Add new scheme</source>
        <translation>Dodaj nowy schemat</translation>
    </message>
    <message>
        <source>Enter new scheme name</source>
        <translation>Podaj nazwę nowego schematu</translation>
    </message>
    <message>
        <source>The scheme &quot;%1&quot; already exists!
Please use unique scheme name.</source>
        <translation>Schemat &quot;%1&quot; już istnieje!
Podaj niepowtarzalną nazwę schematu.</translation>
    </message>
</context>
<context>
    <name>MultiPlotLookSetupBase</name>
    <message>
        <source>MultiPlot scheme</source>
        <translation>Schemat wykresów</translation>
    </message>
    <message>
        <source>Font &amp;&amp; colors</source>
        <translation>Czcionka i kolory</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Czcionka</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Tło</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Osie</translation>
    </message>
    <message>
        <source>Data lines/points</source>
        <translation>Linie/punkty danych</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Siatka</translation>
    </message>
    <message>
        <source>Default labels</source>
        <translation>Domyślne etykiety</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>Wskaźnik</translation>
    </message>
    <message>
        <source>Multiplot scheme management</source>
        <translation>Zarządzanie schematami wykresów</translation>
    </message>
    <message>
        <source>Scheme selection</source>
        <translation>Wybór schematu</translation>
    </message>
    <message>
        <source>Add new multiplot scheme</source>
        <translation>Dodaj nowy schemat wykresów</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Delete current multiplot scheme</source>
        <translation>Usuń bieżący schemat wykresów</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Multiplot scheme details</source>
        <translation>Szczegóły schematu wykresów</translation>
    </message>
    <message>
        <source>show horizontal grid (x-axis)</source>
        <translation>pokaż siatkę poziomą (oś x)</translation>
    </message>
    <message>
        <source>show vertical grid (y-axis, plots)</source>
        <translation>pokaż siatkę pionową (oś y, wykresy)</translation>
    </message>
    <message>
        <source>connect data points</source>
        <translation>łącz punkty danych</translation>
    </message>
    <message>
        <source>Horizontal scale units type</source>
        <translation>Rodzaj jednostek skali poziomej</translation>
    </message>
    <message>
        <source>time</source>
        <translation>czas</translation>
    </message>
    <message>
        <source>samples</source>
        <translation>próbki</translation>
    </message>
    <message>
        <source>Time scale units</source>
        <translation>Jednostki skali czasu</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>milisekundy</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>sekundy</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuty</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>godziny</translation>
    </message>
</context>
<context>
    <name>MultiPlotSetupBase</name>
    <message>
        <source>Plots scale and style</source>
        <translation>Skala i styl wykresów</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Scaling behaviour of the selected plot</source>
        <translation>Sposób skalowania wybranego wykresu</translation>
    </message>
    <message>
        <source>The plot automatically adjust the scale according to the displayed data. This setting is useful for short signals or signals where the amplitude changes or value range is unpredictable.</source>
        <translation>Wykres sam dopasowuje skalę do wyświetlanych danych. To ustawienie przydaje się dla krótkich sygnałów oraz sygnałów o zmiennej amplitudzie lub nieprzewidywalnym zakresie wartości.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatyczna</translation>
    </message>
    <message>
        <source>The plot keeps the given scale range regardless of the displayed signal&apos;s range. Therefore it is possible that the signal will be not visible when it is out of the given scope. This settings is useful for the signals with the known and stable amplitude.</source>
        <translation>Wykres zachowuje zadany zakres skali bez względu na zakres wyświetlanego sygnału. Sygnał wychodzący poza ten zakres może więc być niewidoczny. To ustawienie przydaje się dla sygnałów o znanej i stałej amplitudzie.</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Stała</translation>
    </message>
    <message>
        <source>The plot keeps the scaling range but also trace the signal being displayed and adjust the scale offset according to the currently visible signal&apos;s part. This setting is useful for the long signals of the constant amplitude changes but large offset differences during storing time.</source>
        <translation>Wykres zachowuje szerokość zakresu skali, ale śledzi wyświetlany sygnał i przesuwa skalę według aktualnie widocznej części sygnału. To ustawienie przydaje się dla długich sygnałów o stałych zmianach amplitudy, lecz dużych różnicach poziomu w czasie zapisu.</translation>
    </message>
    <message>
        <source>Tracing</source>
        <translation>Śledząca</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Zakres</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maksimum</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibracja</translation>
    </message>
    <message>
        <source>display data using calibration factor</source>
        <translation>wyświetlaj dane z użyciem współczynnika kalibracji</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Przesunięcie</translation>
    </message>
    <message>
        <source>Factor</source>
        <translation>Współczynnik</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
</context>
<context>
    <name>PenSetupDialog</name>
    <message>
        <source>Pen settings</source>
        <translation>Ustawienia pióra</translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation>Kolor pióra</translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation>Grubość pióra</translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation>Styl pióra</translation>
    </message>
    <message>
        <source>No pen</source>
        <translation>Brak linii</translation>
    </message>
    <message>
        <source>Solid line</source>
        <translation>Linia ciągła</translation>
    </message>
    <message>
        <source>Dash line</source>
        <translation>Linia kreskowa</translation>
    </message>
    <message>
        <source>Dot line</source>
        <translation>Linia kropkowa</translation>
    </message>
    <message>
        <source>Dash dot line</source>
        <translation>Linia kreska-kropka</translation>
    </message>
    <message>
        <source>Dash dot dot line</source>
        <translation>Linia kreska-kropka-kropka</translation>
    </message>
</context>
<context>
    <name>SelectSignal</name>
    <message>
        <source>Item</source>
        <translation>Pozycja</translation>
    </message>
</context>
<context>
    <name>SelectSignalClass</name>
    <message>
        <source>Signals selection</source>
        <translation>Wybór sygnałów</translation>
    </message>
    <message>
        <source>Data file</source>
        <translation>Plik danych</translation>
    </message>
    <message>
        <source>no data file</source>
        <translation>brak pliku danych</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Wybierz</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Zaznacz wszystkie</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Usuń zaznaczenie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>SelectSignals</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>SeparatorDlg</name>
    <message>
        <source>space</source>
        <translation>spacja</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tabulator</translation>
    </message>
    <message>
        <source>The separator &quot;%1&quot; holds &quot;%2&quot;, which the numbers of the table are written with, and cannot part its columns. Choose another separator, such as a tab or &quot;;&quot;.</source>
        <translation>Separator „%1” zawiera „%2”, znak, którym zapisane są liczby tabeli, więc nie rozdzieli jej kolumn. Wybierz inny separator, na przykład tabulator lub „;”.</translation>
    </message>
    <message>
        <source>No separator is set, so the columns of the table cannot be parted. Choose a separator, such as a tab or &quot;;&quot;.</source>
        <translation>Nie ustawiono separatora, więc kolumn tabeli nie da się rozdzielić. Wybierz separator, na przykład tabulator lub „;”.</translation>
    </message>
    <message>
        <source>The separator &quot;%1&quot; cannot part the columns of the table: its text &quot;%2&quot; holds it. Choose another separator, such as a tab or &quot;;&quot;.</source>
        <translation>Separator „%1” nie rozdzieli kolumn tabeli: występuje w jej tekście „%2”. Wybierz inny separator, na przykład tabulator lub „;”.</translation>
    </message>
    <message>
        <source>The separator &quot;%1&quot; cannot part the columns of the table: its text &quot;%2&quot; holds &quot;%3&quot;, a character of it. Choose another separator, such as a tab or &quot;;&quot;.</source>
        <translation>Separator „%1” nie rozdzieli kolumn tabeli: jej tekst „%2” zawiera „%3”, jeden z jego znaków. Wybierz inny separator, na przykład tabulator lub „;”.</translation>
    </message>
</context>
<context>
    <name>SeparatorDlgBase</name>
    <message>
        <source>Field separator selection</source>
        <translation>Wybór separatora pól</translation>
    </message>
    <message>
        <source>Select separator</source>
        <translation>Wybierz separator</translation>
    </message>
    <message>
        <source>space (  )</source>
        <translation>spacja (  )</translation>
    </message>
    <message>
        <source>tab ( \t )</source>
        <translation>tabulator ( \t )</translation>
    </message>
    <message>
        <source>semicolon ( ; )</source>
        <translation>średnik ( ; )</translation>
    </message>
    <message>
        <source>coma ( , )</source>
        <translation>przecinek ( , )</translation>
    </message>
    <message>
        <source>colon ( : )</source>
        <translation>dwukropek ( : )</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>inny</translation>
    </message>
</context>
<context>
    <name>TypedNumber</name>
    <message>
        <source>&quot;%1&quot; is not a finite number.</source>
        <translation>„%1” nie jest liczbą skończoną.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large a number.</source>
        <translation>„%1” to zbyt duża liczba.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number.</source>
        <translation>„%1” nie jest liczbą.</translation>
    </message>
</context>
<context>
    <name>VexaLabelDlgBase</name>
    <message>
        <source>Vexa label settings</source>
        <translation>Ustawienia etykiety Vexa</translation>
    </message>
    <message>
        <source>Label type</source>
        <translation>Rodzaj etykiety</translation>
    </message>
    <message>
        <source>Label name</source>
        <translation>Nazwa etykiety</translation>
    </message>
    <message>
        <source>Label description</source>
        <translation>Opis etykiety</translation>
    </message>
    <message>
        <source>Label color</source>
        <translation>Kolor etykiety</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Label template</source>
        <translation>Szablon etykiety</translation>
    </message>
    <message>
        <source>Edit label templates</source>
        <translation>Edytuj szablony etykiet</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Sygnał</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Czas początku</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>Czas końca</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Położenie</translation>
    </message>
</context>
<context>
    <name>VexaLabelTemplateEditDlg</name>
    <message>
        <source>New label template</source>
        <translation>Nowy szablon etykiety</translation>
    </message>
    <message>
        <source>Enter new label template name</source>
        <translation>Podaj nazwę nowego szablonu etykiety</translation>
    </message>
    <message>
        <source>The label template name &quot;%1&quot; already exists!
Please use unique template name.</source>
        <translation>Szablon etykiety o nazwie &quot;%1&quot; już istnieje!
Podaj niepowtarzalną nazwę szablonu.</translation>
    </message>
</context>
<context>
    <name>VexaLabelTemplateEditDlgBase</name>
    <message>
        <source>Vexa label templates</source>
        <translation>Szablony etykiet Vexa</translation>
    </message>
    <message>
        <source>Template name</source>
        <translation>Nazwa szablonu</translation>
    </message>
    <message>
        <source>Add new label template</source>
        <translation>Dodaj nowy szablon etykiety</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Remove current label template</source>
        <translation>Usuń bieżący szablon etykiety</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Current template settings</source>
        <translation>Ustawienia bieżącego szablonu</translation>
    </message>
    <message>
        <source>Label name</source>
        <translation>Nazwa etykiety</translation>
    </message>
    <message>
        <source>Label description</source>
        <translation>Opis etykiety</translation>
    </message>
    <message>
        <source>Label color</source>
        <translation>Kolor etykiety</translation>
    </message>
    <message>
        <source>Change label template color</source>
        <translation>Zmień kolor szablonu etykiety</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
</TS>

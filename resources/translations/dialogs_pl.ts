<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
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

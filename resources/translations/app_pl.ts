<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="104"/>
        <source>Change language</source>
        <translation>Zmień język</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="107"/>
        <source>Check for updates</source>
        <translation>Sprawdź aktualizacje</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="109"/>
        <source>Open message log file</source>
        <translation>Otwórz plik dziennika komunikatów</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="185"/>
        <source>Select application language</source>
        <translation>Wybierz język aplikacji</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="205"/>
        <source>Language change will take place after application restart</source>
        <translation>Zmiana języka nastąpi po ponownym uruchomieniu aplikacji</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="221"/>
        <source>The update server &quot;%1&quot; set in the settings is not a valid host name.</source>
        <translation>Serwer aktualizacji &quot;%1&quot; podany w ustawieniach nie jest poprawną nazwą hosta.</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="270"/>
        <source>Invalid reponse received from server!</source>
        <translation>Serwer zwrócił nieprawidłową odpowiedź!</translation>
    </message>
    <message numerus="yes">
        <location filename="../../src/app/mainwindow.cpp" line="275"/>
        <source>The update check could not be made: the server gave no answer within %n second(s).</source>
        <translation>
            <numerusform>Nie można było sprawdzić aktualizacji: serwer nie odpowiedział w ciągu %n sekundy.</numerusform>
            <numerusform>Nie można było sprawdzić aktualizacji: serwer nie odpowiedział w ciągu %n sekund.</numerusform>
            <numerusform>Nie można było sprawdzić aktualizacji: serwer nie odpowiedział w ciągu %n sekund.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="324"/>
        <source>&lt;html&gt;An updated version of VexaManager application is available!&lt;br&gt;</source>
        <translation>&lt;html&gt;Dostępna jest nowsza wersja aplikacji VexaManager!&lt;br&gt;</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="325"/>
        <source>Your version is %1 , an updated version is %2.&lt;br&gt;</source>
        <translation>Twoja wersja to %1 , nowsza wersja to %2.&lt;br&gt;</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="327"/>
        <source>Download it from this &lt;a href=&quot;%1&quot;&gt;link&lt;/a&gt;&lt;/html&gt;</source>
        <translation>Pobierz ją z tego &lt;a href=&quot;%1&quot;&gt;łącza&lt;/a&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindow.cpp" line="331"/>
        <source>You have a newest version of VexaManager application.</source>
        <translation>Masz najnowszą wersję aplikacji VexaManager.</translation>
    </message>
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <location filename="../../src/app/mainwindowbase.ui" line="14"/>
        <source>VexaManager</source>
        <translation>VexaManager</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindowbase.ui" line="89"/>
        <source>File browser</source>
        <translation>Przeglądarka plików</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindowbase.ui" line="105"/>
        <source>Signals browser</source>
        <translation>Przeglądarka sygnałów</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindowbase.ui" line="115"/>
        <source>Saccades browser</source>
        <translation>Przeglądarka sakkad</translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindowbase.ui" line="161"/>
        <source>Setup   </source>
        <translation>Ustawienia   </translation>
    </message>
    <message>
        <location filename="../../src/app/mainwindowbase.ui" line="194"/>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
</context>
<context>
    <name>RecordingLockNotice</name>
    <message>
        <location filename="../../src/app/startup.cpp" line="188"/>
        <source>No lock can be made beside the file &quot;%1&quot;, so it is written without one: another run of the program writing the same file at the same time may undo this change.</source>
        <translation>Obok pliku &quot;%1&quot; nie można utworzyć blokady, więc jest on zapisywany bez niej: inne uruchomienie programu zapisujące ten sam plik w tym samym czasie może cofnąć tę zmianę.</translation>
    </message>
</context>
<context>
    <name>SettingsFailure</name>
    <message>
        <location filename="../../src/app/startup.cpp" line="177"/>
        <source>A change of the settings could not be saved in the file &quot;%1&quot;.</source>
        <translation>Nie udało się zapisać zmiany ustawień w pliku &quot;%1&quot;.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>FileRead</name>
    <message>
        <source>It is a named pipe, not a file.</source>
        <translation>To jest potok nazwany, a nie plik.</translation>
    </message>
    <message>
        <source>It is a device, not a file.</source>
        <translation>To jest urządzenie, a nie plik.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>To jest folder, a nie plik.</translation>
    </message>
    <message>
        <source>It is a socket, not a file.</source>
        <translation>To jest gniazdo, a nie plik.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>To nie jest zwykły plik.</translation>
    </message>
</context>
<context>
    <name>FileWrite</name>
    <message>
        <source>The picture could not be encoded as %1.</source>
        <translation>Nie udało się zakodować obrazu jako %1.</translation>
    </message>
    <message>
        <source>It is a link that another user made in a shared folder: it is not written through.</source>
        <translation>To dowiązanie utworzył inny użytkownik we wspólnym folderze: program nie zapisuje przez nie.</translation>
    </message>
    <message>
        <source>The folder %1 takes no new file (%2).</source>
        <translation>Folder %1 nie przyjmuje nowego pliku (%2).</translation>
    </message>
    <message>
        <source>Another file took the file&apos;s name while it was written: it is not written.</source>
        <translation>Podczas zapisu nazwę pliku zajął inny plik: nie został zapisany.</translation>
    </message>
    <message>
        <source>The temporary folder %1, where the new file waits, is full (%2).</source>
        <translation>Folder tymczasowy %1, w którym czeka nowy plik, jest pełny (%2).</translation>
    </message>
    <message>
        <source>A copy of the older file could not be kept in %1 (%2): the file is not written.</source>
        <translation>Nie udało się zachować kopii starszego pliku w %1 (%2): plik nie został zapisany.</translation>
    </message>
    <message>
        <source>The file could not be written whole (%1): its older bytes are kept in %2.</source>
        <translation>Nie udało się zapisać całego pliku (%1): jego starsza zawartość jest zachowana w %2.</translation>
    </message>
    <message>
        <source>The disk did not confirm the file&apos;s folder (%1): its older bytes are kept in %2.</source>
        <translation>Dysk nie potwierdził zapisu folderu pliku (%1): jego starsza zawartość jest zachowana w %2.</translation>
    </message>
    <message>
        <source>The disk did not confirm the file&apos;s folder (%1): the older file is kept.</source>
        <translation>Dysk nie potwierdził zapisu folderu pliku (%1): starszy plik został zachowany.</translation>
    </message>
    <message>
        <source>The disk did not confirm the file&apos;s folder (%1): the file is not written.</source>
        <translation>Dysk nie potwierdził zapisu folderu pliku (%1): plik nie został zapisany.</translation>
    </message>
    <message>
        <source>The disk did not confirm the file&apos;s folder (%1): after a power cut the file may hold its older bytes.</source>
        <translation>Dysk nie potwierdził zapisu folderu pliku (%1): po zaniku zasilania plik może zawierać starszą zawartość.</translation>
    </message>
    <message>
        <source>The older bytes of this file, kept by a save of it that was interrupted, are in %1.</source>
        <translation>Starsza zawartość tego pliku, zachowana przez przerwany zapis, jest w %1.</translation>
    </message>
    <message>
        <source>Another save of this file is under way: it is not written. Save again once that one has finished.</source>
        <translation>Trwa inny zapis tego pliku: ten nie został zapisany. Zapisz ponownie, gdy tamten się zakończy.</translation>
    </message>
    <message>
        <source>The file could not be marked as being saved (%1): it is not written.</source>
        <translation>Nie udało się oznaczyć pliku jako zapisywanego (%1): nie został zapisany.</translation>
    </message>
    <message>
        <source>The older bytes of this file, kept by a save of it that was interrupted, are in %1, a copy of %2&apos;s that you may not read: ask %2 for it.</source>
        <translation>Starsza zawartość tego pliku, zachowana przez przerwany zapis, jest w %1, kopii użytkownika %2, której nie możesz odczytać: poproś o nią użytkownika %2.</translation>
    </message>
    <message>
        <source>A save of this file was cut off: it may hold part of the new bytes and part of its older ones.</source>
        <translation>Zapis tego pliku został przerwany: plik może zawierać część nowej i część starszej zawartości.</translation>
    </message>
    <message>
        <source>The copy of its older bytes that the save kept is gone.</source>
        <translation>Kopii starszej zawartości, zachowanej przez ten zapis, już nie ma.</translation>
    </message>
</context>
<context>
    <name>MemoryCheck</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 kB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bajtów</translation>
    </message>
    <message>
        <source>It needs %1 of memory, and %2 is available to the program.</source>
        <translation>Potrzeba %1 pamięci, a dla programu dostępne jest %2.</translation>
    </message>
    <message>
        <source>It needs %1 of memory, and %2 is available to the program within its memory limit of %3.</source>
        <translation>Potrzeba %1 pamięci, a dla programu dostępne jest %2 w ramach jego limitu pamięci %3.</translation>
    </message>
    <message>
        <source>%1 more is set aside for another load or run of the program that is still under way.</source>
        <translation>Kolejne %1 jest zarezerwowane dla innego wczytywania lub przebiegu programu, które jeszcze trwa.</translation>
    </message>
    <message>
        <source>Swap space is not counted.</source>
        <translation>Przestrzeń wymiany (swap) nie jest liczona.</translation>
    </message>
    <message>
        <source>A shorter time range of the recording, saved as a new file through the File browser&apos;s save wizard (&quot;Save as...&quot;), needs less; closing other windows or programs makes more memory available.</source>
        <translation>Krótszy zakres czasu nagrania, zapisany jako nowy plik przez kreator zapisu przeglądarki plików („Zapisz jako...”), potrzebuje mniej; zamknięcie innych okien lub programów zwalnia pamięć.</translation>
    </message>
    <message>
        <source>A shorter time range of the recording, saved as a new file through the File browser&apos;s save wizard (&quot;Save as...&quot;), needs less; closing other windows of the program (or other programs under the same limit) or raising the limit makes more memory available.</source>
        <translation>Krótszy zakres czasu nagrania, zapisany jako nowy plik przez kreator zapisu przeglądarki plików („Zapisz jako...”), potrzebuje mniej; zamknięcie innych okien programu (lub innych programów objętych tym samym limitem) albo podniesienie limitu zwalnia pamięć.</translation>
    </message>
    <message>
        <source>It needs %1 of memory, and %2 is available to the program within the address space limit of its process (ulimit -v) of %3.</source>
        <translation>Potrzeba %1 pamięci, a dla programu dostępne jest %2 w ramach limitu przestrzeni adresowej jego procesu (ulimit -v) %3.</translation>
    </message>
    <message>
        <source>It needs %1 of memory, and %2 is available to the program within the data size limit of its process (ulimit -d) of %3.</source>
        <translation>Potrzeba %1 pamięci, a dla programu dostępne jest %2 w ramach limitu rozmiaru danych jego procesu (ulimit -d) %3.</translation>
    </message>
    <message>
        <source>It needs %1 of memory, and %2 is available to the program within the system&apos;s commit limit of %3 (strict overcommit).</source>
        <translation>Potrzeba %1 pamięci, a dla programu dostępne jest %2 w ramach systemowego limitu przydziału pamięci %3 (ścisły overcommit).</translation>
    </message>
    <message>
        <source>A shorter time range of the recording, saved as a new file through the File browser&apos;s save wizard (&quot;Save as...&quot;), needs less; closing other windows of the program or raising the limit makes more memory available.</source>
        <translation>Krótszy zakres czasu nagrania, zapisany jako nowy plik przez kreator zapisu przeglądarki plików („Zapisz jako...”), potrzebuje mniej; zamknięcie innych okien programu albo podniesienie limitu zwalnia pamięć.</translation>
    </message>
    <message>
        <source>The system refused the program memory while it was being filled: a memory limit of the program&apos;s process or of the system was reached. Nothing of it was kept. A shorter time range of the recording, saved as a new file through the File browser&apos;s save wizard (&quot;Save as...&quot;), needs less; closing other windows or programs or raising the limit makes more memory available.</source>
        <translation>System odmówił programowi pamięci w trakcie jej zapełniania: osiągnięto limit pamięci procesu programu lub systemu. Nic z tego nie zostało zachowane. Krótszy zakres czasu nagrania, zapisany jako nowy plik przez kreator zapisu przeglądarki plików („Zapisz jako...”), potrzebuje mniej; zamknięcie innych okien lub programów albo podniesienie limitu zwalnia pamięć.</translation>
    </message>
</context>
</TS>

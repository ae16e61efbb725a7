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
        <source>It is a link that another user made: it is not written through.</source>
        <translation>To dowiązanie utworzył inny użytkownik: program nie zapisuje przez nie.</translation>
    </message>
</context>
</TS>

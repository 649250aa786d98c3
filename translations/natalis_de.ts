<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>natalis::CalendarExport</name>
    <message>
        <source>Export calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>iCalendar-Dateien (*.ics);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Also the death and disbanding days</source>
        <translation>Auch die Todes- und Auflösungstage</translation>
    </message>
    <message>
        <source>Exporting the calendar…</source>
        <translation>Kalender wird exportiert …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>Exporting the calendar… %1 rows read</source>
        <translation>Kalender wird exportiert … %1 Zeilen gelesen</translation>
    </message>
</context>
<context>
    <name>natalis::ColourDropDown</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Olive Green</source>
        <translation>Olivgrün</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Dark Teal</source>
        <translation>Dunkelblaugrün</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Gray-80%</source>
        <translation>Grau 80 %</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Dunkelgelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Blue-Gray</source>
        <translation>Blaugrau</translation>
    </message>
    <message>
        <source>Gray-50%</source>
        <translation>Grau 50 %</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Light Orange</source>
        <translation>Hellorange</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limone</translation>
    </message>
    <message>
        <source>Sea Green</source>
        <translation>Meergrün</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aquamarin</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Gray-40%</source>
        <translation>Grau 40 %</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Bright Green</source>
        <translation>Leuchtendes Grün</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Pflaume</translation>
    </message>
    <message>
        <source>Gray-25%</source>
        <translation>Grau 25 %</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Hellbraun</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Hellgelb</translation>
    </message>
    <message>
        <source>Light Green</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Light Turquoise</source>
        <translation>Helltürkis</translation>
    </message>
    <message>
        <source>Pale Blue</source>
        <translation>Blassblau</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>More Colors...</source>
        <translation>Weitere Farben …</translation>
    </message>
    <message>
        <source>More Color</source>
        <translation>Weitere Farben</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>natalis::DownloadProgressWindow</name>
    <message>
        <source>%1 completed</source>
        <translation>%1 abgeschlossen</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>File :</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>from</source>
        <translation>von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>nach</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Progress :</source>
        <translation>Fortschritt:</translation>
    </message>
    <message>
        <source>Transfer rate :</source>
        <translation>Übertragungsrate:</translation>
    </message>
    <message>
        <source>Estimated time left :</source>
        <translation>Geschätzte Restzeit:</translation>
    </message>
    <message>
        <source>Elapsed time :</source>
        <translation>Verstrichene Zeit:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 byte</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1:%2 minutes</source>
        <translation>%1:%2 Minuten</translation>
    </message>
    <message>
        <source>%1/sec</source>
        <translation>%1/s</translation>
    </message>
</context>
<context>
    <name>natalis::GridPrinter</name>
    <message>
        <source>Page %1/%2</source>
        <translation>Seite %1/%2</translation>
    </message>
</context>
<context>
    <name>natalis::MessageDialogWindow</name>
    <message>
        <source>Some settings could not be used.</source>
        <translation>Einige Einstellungen konnten nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The result could not be printed.</source>
        <translation>Das Ergebnis konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>The result file could not be written.</source>
        <translation>Die Ergebnisdatei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Error opening browser.</source>
        <translation>Fehler beim Öffnen des Browsers.</translation>
    </message>
    <message>
        <source>Problem showing track information</source>
        <translation>Problem beim Anzeigen der Titelinformationen</translation>
    </message>
    <message>
        <source>Not everything could be saved.</source>
        <translation>Nicht alles konnte gespeichert werden.</translation>
    </message>
    <message>
        <source>%1 is limited to one instance!</source>
        <translation>%1 kann nur einmal gestartet werden!</translation>
    </message>
    <message>
        <source>The calendar could not be exported.</source>
        <translation>Der Kalender konnte nicht exportiert werden.</translation>
    </message>
    <message>
        <source>The calendar has been exported.</source>
        <translation>Der Kalender wurde exportiert.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Invalid value</source>
        <translation>Ungültiger Wert</translation>
    </message>
    <message>
        <source>The logfile is empty!</source>
        <translation>Die Protokolldatei ist leer!</translation>
    </message>
    <message>
        <source>Problem opening logfile!</source>
        <translation>Problem beim Öffnen der Protokolldatei!</translation>
    </message>
    <message>
        <source>Is this what you want?</source>
        <translation>Möchten Sie das?</translation>
    </message>
    <message>
        <source>The settings cannot be stored.</source>
        <translation>Die Einstellungen können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The changes hold until the program ends.</source>
        <translation>Die Änderungen gelten bis zum Programmende.</translation>
    </message>
    <message>
        <source>You&apos;re not connected to the internet!</source>
        <translation>Sie sind nicht mit dem Internet verbunden!</translation>
    </message>
    <message>
        <source>Do you want to see the release notes?</source>
        <translation>Möchten Sie die Versionshinweise sehen?</translation>
    </message>
    <message>
        <source>No new version is available!</source>
        <translation>Keine neue Version verfügbar!</translation>
    </message>
    <message>
        <source>Download has been cancelled!</source>
        <translation>Der Download wurde abgebrochen!</translation>
    </message>
    <message>
        <source>Download was cancelled by the user!</source>
        <translation>Der Download wurde vom Benutzer abgebrochen!</translation>
    </message>
    <message>
        <source>has been downloaded!</source>
        <translation>wurde heruntergeladen!</translation>
    </message>
    <message>
        <source>Do you want to overwrite it?</source>
        <translation>Möchten Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Invalid value!</source>
        <translation>Ungültiger Wert!</translation>
    </message>
    <message>
        <source>Range is from 300 to ??</source>
        <translation>Erlaubt sind Werte ab 300</translation>
    </message>
    <message>
        <source>The viewer settings could not be saved</source>
        <translation>Die Einstellungen des Betrachters konnten nicht gespeichert werden</translation>
    </message>
    <message>
        <source>You are about to display a very large HTML-file!</source>
        <translation>Sie sind dabei, eine sehr große HTML-Datei anzuzeigen!</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>No resultfile is selected</source>
        <translation>Keine Ergebnisdatei ausgewählt</translation>
    </message>
    <message>
        <source>More than one resultfile is selected</source>
        <translation>Mehr als eine Ergebnisdatei ausgewählt</translation>
    </message>
    <message>
        <source>Try again!</source>
        <translation>Bitte erneut versuchen!</translation>
    </message>
</context>
<context>
    <name>natalis::ProgressList</name>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Artists/Persons read in all:</source>
        <translation>Künstler/Personen insgesamt gelesen:</translation>
    </message>
    <message>
        <source>BirthDates found:</source>
        <translation>Geburtstage gefunden:</translation>
    </message>
    <message>
        <source>Forthcoming birthdates found:</source>
        <translation>Kommende Geburtstage gefunden:</translation>
    </message>
</context>
<context>
    <name>natalis::ResultsGrid</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Artist/Person</source>
        <translation>Künstler/Person</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Geboren</translation>
    </message>
    <message>
        <source>Died</source>
        <translation>Gestorben</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmAbout</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>ComputerName</source>
        <translation>Computername</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>OperatingSystem</source>
        <translation>Betriebssystem</translation>
    </message>
    <message>
        <source>JetEngine</source>
        <translation>Jet-Engine</translation>
    </message>
    <message>
        <source>Current Database</source>
        <translation>Aktuelle Datenbank</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Version %1 of %2</source>
        <translation>Version %1 vom %2</translation>
    </message>
    <message>
        <source>Only for use with %1</source>
        <translation>Nur zur Verwendung mit %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Program information</source>
        <translation>Programminformationen</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connected to RunningInstance</source>
        <translation>Mit laufender Instanz verbunden</translation>
    </message>
    <message>
        <source>Connected to NewInstance</source>
        <translation>Mit neuer Instanz verbunden</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmHTMLviewer</name>
    <message>
        <source>View as HTML</source>
        <translation>Als HTML anzeigen</translation>
    </message>
    <message>
        <source>View as Text</source>
        <translation>Als Text anzeigen</translation>
    </message>
    <message>
        <source>HTMLviewer</source>
        <translation>HTML-Betrachter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Set program options</source>
        <translation>Programmeinstellungen festlegen</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelltext</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the page</source>
        <translation>Seite drucken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the window.</source>
        <translation>Fenster schließen.</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Problem printing %1</source>
        <translation>Problem beim Drucken von %1</translation>
    </message>
    <message>
        <source>Viewing: %1</source>
        <translation>Ansicht: %1</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmMain</name>
    <message>
        <source>Press F1 for more help.</source>
        <translation>F1 drücken für weitere Hilfe.</translation>
    </message>
    <message>
        <source>How the last run ended</source>
        <translation>Wie der letzte Lauf endete</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Set program options</source>
        <translation>Programmeinstellungen festlegen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the result</source>
        <translation>Ergebnis drucken</translation>
    </message>
    <message>
        <source>Result files</source>
        <translation>Ergebnisdateien</translation>
    </message>
    <message>
        <source>View resultfiles.</source>
        <translation>Ergebnisdateien ansehen.</translation>
    </message>
    <message>
        <source>Export calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>Export calendar…</source>
        <translation>Kalender exportieren …</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Get help from QEL&apos;s web-site.</source>
        <translation>Hilfe auf der Website von QEL.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>View various information about the program.</source>
        <translation>Verschiedene Informationen über das Programm anzeigen.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close the program.</source>
        <translation>Programm beenden.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Update birthdates now!</source>
        <translation>Geburtstage jetzt aktualisieren!</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abort update of birthdates now!</source>
        <translation>Aktualisierung der Geburtstage jetzt abbrechen!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Waiting for start</source>
        <translation>Warte auf Start</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Einstellungen: %1</translation>
    </message>
    <message>
        <source>Choose the default database</source>
        <translation>Standarddatenbank wählen</translation>
    </message>
    <message>
        <source>Database file (*.mdb)</source>
        <translation>Datenbankdatei (*.mdb)</translation>
    </message>
    <message>
        <source>Update check: %1</source>
        <translation>Suche nach Aktualisierungen: %1</translation>
    </message>
    <message>
        <source>Processing!</source>
        <translation>In Arbeit!</translation>
    </message>
    <message>
        <source>Error: run stopped: %1</source>
        <translation>Fehler: Lauf abgebrochen: %1</translation>
    </message>
    <message>
        <source>Run finished: %1 today, %2 forthcoming; %3</source>
        <translation>Lauf beendet: %1 heute, %2 demnächst; %3</translation>
    </message>
    <message>
        <source>1 birthday</source>
        <translation>1 Geburtstag</translation>
    </message>
    <message>
        <source>%1 birthdays</source>
        <translation>%1 Geburtstage</translation>
    </message>
    <message>
        <source>Index.xsl updated</source>
        <translation>Index.xsl aktualisiert</translation>
    </message>
    <message>
        <source>Index.xsl left as it was</source>
        <translation>Index.xsl unverändert gelassen</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>No web browser is set up on this desktop.</source>
        <translation>Auf diesem Desktop ist kein Webbrowser eingerichtet.</translation>
    </message>
    <message>
        <source>The manual that came with the program is shown instead (%1).</source>
        <translation>Stattdessen wird das mitgelieferte Handbuch angezeigt (%1).</translation>
    </message>
    <message>
        <source>The manual page tells how the program is used: man natalis</source>
        <translation>Die Handbuchseite erklärt, wie das Programm benutzt wird: man natalis</translation>
    </message>
    <message>
        <source>%1 has not answered yet.</source>
        <translation>%1 hat noch nicht geantwortet.</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmProgramOptions</name>
    <message>
        <source>Options</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>This Day</source>
        <translation>Dieser Tag</translation>
    </message>
    <message>
        <source>Formed Filter</source>
        <translation>Gründungsfilter</translation>
    </message>
    <message>
        <source>Forthcoming</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Log Options</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>WebUpdate</source>
        <translation>Web-Update</translation>
    </message>
    <message>
        <source>Reset to default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Click to enable/disable heading.</source>
        <translation>Klicken, um die Überschrift ein- oder auszuschalten.</translation>
    </message>
    <message>
        <source>The text in this box is the text that the replacement variable %1 is replaced by in the line layout.</source>
        <translation>Der Text in diesem Feld ersetzt im Zeilenaufbau die Variable %1.</translation>
    </message>
    <message>
        <source>There are two ways to control whether to use born/died text or formed/disbanded text for an artist.

1) Use ArtistPersonType.Notes 
If the specified string (Group) can be found in ArtistPersonType.Notes, then the formed/disbanded line will be used. 

2) Use ArtistPersonType.BackgroundColor 
Assign a colour different from automatic (16777215) to designate formed/disbanded.
Try to use 16777214.</source>
        <translation>Es gibt zwei Wege festzulegen, ob für einen Künstler der Text geboren/gestorben oder gegründet/aufgelöst verwendet wird.

1) ArtistPersonType.Notes verwenden 
Wenn die angegebene Zeichenkette (Group) in ArtistPersonType.Notes vorkommt, wird die Zeile gegründet/aufgelöst verwendet. 

2) ArtistPersonType.BackgroundColor verwenden 
Eine andere Farbe als automatisch (16777215) kennzeichnet gegründet/aufgelöst.
Versuchen Sie 16777214.</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Reset %1 to default</source>
        <translation>%1 auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Calendar file</source>
        <translation>Kalenderdatei</translation>
    </message>
    <message>
        <source>iCalendar file (*.ics)</source>
        <translation>iCalendar-Datei (*.ics)</translation>
    </message>
    <message>
        <source>Default database</source>
        <translation>Standarddatenbank</translation>
    </message>
    <message>
        <source>Specify the database to be used, if %1 is not running when the program is started.</source>
        <translation>Die Datenbank, die verwendet wird, wenn %1 beim Programmstart nicht läuft.</translation>
    </message>
    <message>
        <source>Select default database</source>
        <translation>Standarddatenbank auswählen</translation>
    </message>
    <message>
        <source>Insertion Text</source>
        <translation>Einfügetext</translation>
    </message>
    <message>
        <source>Insertion Text is used to define the point in Index.xsl, where the birthdates are inserted.</source>
        <translation>Der Einfügetext bestimmt die Stelle in Index.xsl, an der die Geburtstage eingefügt werden.</translation>
    </message>
    <message>
        <source>The program searches for this line to determine where to begin inserting the code.</source>
        <translation>Das Programm sucht diese Zeile, um zu bestimmen, wo das Einfügen des Codes beginnt.</translation>
    </message>
    <message>
        <source>This is the line, that ends the insertion area.</source>
        <translation>Diese Zeile beendet den Einfügebereich.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Specify the text to be showed in the main heading.</source>
        <translation>Der Text, der in der Hauptüberschrift erscheint.</translation>
    </message>
    <message>
        <source>Show the heading</source>
        <translation>Überschrift anzeigen</translation>
    </message>
    <message>
        <source>Other Options</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>Save ResultFile</source>
        <translation>Ergebnisdatei speichern</translation>
    </message>
    <message>
        <source>Save a htm-resultfile for later viewing.</source>
        <translation>Eine HTM-Ergebnisdatei zum späteren Ansehen speichern.</translation>
    </message>
    <message>
        <source>CSSfile</source>
        <translation>CSS-Datei</translation>
    </message>
    <message>
        <source>Specify the css file to be used.</source>
        <translation>Die zu verwendende CSS-Datei.</translation>
    </message>
    <message>
        <source>CSS file</source>
        <translation>CSS-Datei</translation>
    </message>
    <message>
        <source>Select default CSS-file</source>
        <translation>Standard-CSS-Datei auswählen</translation>
    </message>
    <message>
        <source>This Day in History</source>
        <translation>Dieser Tag in der Geschichte</translation>
    </message>
    <message>
        <source>Show This Day in History</source>
        <translation>„Dieser Tag in der Geschichte“ anzeigen</translation>
    </message>
    <message>
        <source>In tableformat?</source>
        <translation>Als Tabelle?</translation>
    </message>
    <message>
        <source>Artist/Person line layout</source>
        <translation>Zeilenaufbau Künstler/Person</translation>
    </message>
    <message>
        <source>Born</source>
        <translation>Geboren</translation>
    </message>
    <message>
        <source>Died</source>
        <translation>Gestorben</translation>
    </message>
    <message>
        <source>born/died</source>
        <translation>geboren/gestorben</translation>
    </message>
    <message>
        <source>Born/died</source>
        <translation>Geboren/gestorben</translation>
    </message>
    <message>
        <source>formed/disband.</source>
        <translation>gegründet/aufgel.</translation>
    </message>
    <message>
        <source>Formed/disbanded</source>
        <translation>Gegründet/aufgelöst</translation>
    </message>
    <message>
        <source>Formed</source>
        <translation>Gegründet</translation>
    </message>
    <message>
        <source>Disbanded</source>
        <translation>Aufgelöst</translation>
    </message>
    <message>
        <source>%1 word</source>
        <translation>Wort für %1</translation>
    </message>
    <message>
        <source>%1 line layout</source>
        <translation>Zeilenaufbau %1</translation>
    </message>
    <message>
        <source>Match formed filter with ArtistPersonType.Notes</source>
        <translation>Gründungsfilter mit ArtistPersonType.Notes abgleichen</translation>
    </message>
    <message>
        <source>Formed filter</source>
        <translation>Gründungsfilter</translation>
    </message>
    <message>
        <source>Reset all Formed Filter options to default values.</source>
        <translation>Alle Einstellungen des Gründungsfilters auf Standardwerte zurücksetzen.</translation>
    </message>
    <message>
        <source>Reset the formed filter</source>
        <translation>Gründungsfilter zurücksetzen</translation>
    </message>
    <message>
        <source>Match formed filter with ArtistPersonType.BackgroundColor</source>
        <translation>Gründungsfilter mit ArtistPersonType.BackgroundColor abgleichen</translation>
    </message>
    <message>
        <source>Use BackgroundColor</source>
        <translation>BackgroundColor verwenden</translation>
    </message>
    <message>
        <source>Forthcoming Birthdays</source>
        <translation>Kommende Geburtstage</translation>
    </message>
    <message>
        <source>Show Forthcoming Birthdays</source>
        <translation>Kommende Geburtstage anzeigen</translation>
    </message>
    <message>
        <source>days ahead (%1-%2)</source>
        <translation>Tage voraus (%1–%2)</translation>
    </message>
    <message>
        <source>Desktop notification</source>
        <translation>Desktop-Benachrichtigung</translation>
    </message>
    <message>
        <source>After a run, tell who was born or died on this day and whose birthday comes in the next days; the same names once a day.</source>
        <translation>Nach einem Lauf mitteilen, wer an diesem Tag geboren wurde oder starb und wessen Geburtstag in den nächsten Tagen kommt; dieselben Namen einmal am Tag.</translation>
    </message>
    <message>
        <source>Notify me of birthdays after a run</source>
        <translation>Nach einem Lauf über Geburtstage benachrichtigen</translation>
    </message>
    <message>
        <source>Desktop notification after a run</source>
        <translation>Desktop-Benachrichtigung nach einem Lauf</translation>
    </message>
    <message>
        <source>Days ahead the notification tells of</source>
        <translation>Tage, die die Benachrichtigung vorausschaut</translation>
    </message>
    <message>
        <source>How many days ahead the notification tells of birthdays; 0 for today only.</source>
        <translation>Wie viele Tage im Voraus die Benachrichtigung Geburtstage nennt; 0 nur für heute.</translation>
    </message>
    <message>
        <source>days ahead (0: today only)</source>
        <translation>Tage voraus (0: nur heute)</translation>
    </message>
    <message>
        <source>Every run writes the birthdays into this iCalendar file, for a calendar program subscribed to it; none when empty.</source>
        <translation>Jeder Lauf schreibt die Geburtstage in diese iCalendar-Datei, für ein Kalenderprogramm, das sie abonniert hat; leer: keine.</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Calendar file every run rewrites</source>
        <translation>Kalenderdatei, die jeder Lauf neu schreibt</translation>
    </message>
    <message>
        <source>Choose the calendar file</source>
        <translation>Kalenderdatei wählen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Reminder days before each birthday</source>
        <translation>Tage der Erinnerung vor jedem Geburtstag</translation>
    </message>
    <message>
        <source>How many days before each birthday the calendar program reminds you of it; 0 for no reminder.</source>
        <translation>Wie viele Tage vor jedem Geburtstag das Kalenderprogramm daran erinnert; 0 für keine Erinnerung.</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>days before each birthday (0: none)</source>
        <translation>Tage vor jedem Geburtstag (0: keine)</translation>
    </message>
    <message>
        <source>Forthcoming line layout</source>
        <translation>Zeilenaufbau kommende Geburtstage</translation>
    </message>
    <message>
        <source>Headings</source>
        <translation>Überschriften</translation>
    </message>
    <message>
        <source>This day in history</source>
        <translation>Dieser Tag in der Geschichte</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>No A/P&apos;s on this day</source>
        <translation>Keine K/P an diesem Tag</translation>
    </message>
    <message>
        <source>No records found</source>
        <translation>Keine Einträge gefunden</translation>
    </message>
    <message>
        <source>ForthComing Headings</source>
        <translation>Spaltenköpfe kommende Geburtstage</translation>
    </message>
    <message>
        <source>BirthDay</source>
        <translation>Geburtstag</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Program Log (for debugging)</source>
        <translation>Programmprotokoll (zur Fehlersuche)</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>Ein/Aus</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>Protokoll ansehen</translation>
    </message>
    <message>
        <source>Delete log</source>
        <translation>Protokoll löschen</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>Automatic check</source>
        <translation>Automatische Prüfung</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Every # days</source>
        <translation>Alle # Tage</translation>
    </message>
    <message>
        <source>Don&apos;t tell me if no update is available</source>
        <translation>Nicht melden, wenn keine Aktualisierung vorliegt</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>%1 was installed with your system&apos;s package manager, which also brings its updates.</source>
        <translation>%1 wurde mit der Paketverwaltung Ihres Systems installiert, die auch seine Aktualisierungen bringt.</translation>
    </message>
    <message>
        <source>Manual check</source>
        <translation>Manuelle Prüfung</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>View releasenotes</source>
        <translation>Versionshinweise ansehen</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>Jetzt prüfen</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Check for updates (%1)</source>
        <translation>Nach Aktualisierungen suchen (%1)</translation>
    </message>
</context>
<context>
    <name>natalis::TFrmUpdateInfo</name>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>Loading the release notes from %1 …</source>
        <translation>Versionshinweise werden von %1 geladen …</translation>
    </message>
    <message>
        <source>Release notes from %1</source>
        <translation>Versionshinweise von %1</translation>
    </message>
    <message>
        <source>The release notes could not be fetched.</source>
        <translation>Die Versionshinweise konnten nicht abgerufen werden.</translation>
    </message>
</context>
<context>
    <name>natalis::TfrmHTMLviewerOptions</name>
    <message>
        <source>Smallest</source>
        <translation>Am kleinsten</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Largest</source>
        <translation>Am größten</translation>
    </message>
    <message>
        <source>HTMLviewer Options</source>
        <translation>Einstellungen des HTML-Betrachters</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Normal Text</source>
        <translation>Normaler Text</translation>
    </message>
    <message>
        <source>Preformatted Text</source>
        <translation>Vorformatierter Text</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Active hyperlink</source>
        <translation>Aktiver Link</translation>
    </message>
    <message>
        <source>Default window size</source>
        <translation>Standardfenstergröße</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Cancel changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
</context>
<context>
    <name>natalis::TfrmViewResultFiles</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Current ResultFiles</source>
        <translation>Aktuelle Ergebnisdateien</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Show the resultfile</source>
        <translation>Ergebnisdatei anzeigen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Rename the resultfile</source>
        <translation>Ergebnisdatei umbenennen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the resultfile</source>
        <translation>Ergebnisdatei löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close the window.</source>
        <translation>Fenster schließen.</translation>
    </message>
    <message>
        <source>DblClick to view resultfile.</source>
        <translation>Doppelklick zeigt die Ergebnisdatei.</translation>
    </message>
    <message>
        <source>Result files</source>
        <translation>Ergebnisdateien</translation>
    </message>
    <message>
        <source>%1 resultfiles</source>
        <translation>%1 Ergebnisdateien</translation>
    </message>
</context>
<context>
    <name>natalis::ViewerBrowser</name>
    <message>
        <source>HTMLviewer</source>
        <translation>HTML-Betrachter</translation>
    </message>
</context>
<context>
    <name>natalis::ViewerLook</name>
    <message>
        <source>More buttons</source>
        <translation>Weitere Schaltflächen</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Calendar</name>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n birthday</numerusform>
            <numerusform>%n birthdays</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s)</source>
        <translation>
            <numerusform>%n death day</numerusform>
            <numerusform>%n death days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) left out: the first date has no month or day, or is no date.</source>
        <translation>
            <numerusform>%n row was left out: the first date has no month or day, or is no date.</numerusform>
            <numerusform>%n rows were left out: the first date has no month or day, or is no date.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second date(s) left out: no month or day, or no date.</source>
        <translation>
            <numerusform>%n second date was left out: no month or day, or no date.</numerusform>
            <numerusform>%n second dates were left out: no month or day, or no date.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n damaged row(s) of the table &quot;%1&quot; left out.</source>
        <translation>
            <numerusform>%n damaged row of the table &quot;%1&quot; was left out.</numerusform>
            <numerusform>%n damaged rows of the table &quot;%1&quot; were left out.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message numerus="yes">
        <source>The setting(s) %1 in %2 hold(s) markup that is not well-formed. Write &quot;&amp;&quot; as &quot;&amp;amp;&quot; and &quot;&lt;&quot; as &quot;&amp;lt;&quot;, and close every tag the text opens. index.xsl was left as it was.</source>
        <translation>
            <numerusform>The setting %1 in %2 holds markup that is not well-formed. Write &quot;&amp;&quot; as &quot;&amp;amp;&quot; and &quot;&lt;&quot; as &quot;&amp;lt;&quot;, and close every tag the text opens. index.xsl was left as it was.</numerusform>
            <numerusform>The settings %1 in %2 hold markup that is not well-formed. Write &quot;&amp;&quot; as &quot;&amp;amp;&quot; and &quot;&lt;&quot; as &quot;&amp;lt;&quot;, and close every tag the text opens. index.xsl was left as it was.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (is|are) missing, so the start page will look wrong. The program looks for its style sheet and pictures beside %2, in ../share/natalis/ relative to it, and in natalis/ of the XDG data folders. Reinstall it, or put the program back beside its templates/ and img/ folders.</source>
        <translation>
            <numerusform>%1 is missing, so the start page will look wrong. The program looks for its style sheet and pictures beside %2, in ../share/natalis/ relative to it, and in natalis/ of the XDG data folders. Reinstall it, or put the program back beside its templates/ and img/ folders.</numerusform>
            <numerusform>%1 are missing, so the start page will look wrong. The program looks for its style sheet and pictures beside %2, in ../share/natalis/ relative to it, and in natalis/ of the XDG data folders. Reinstall it, or put the program back beside its templates/ and img/ folders.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n this-day entry(s)</source>
        <translation>
            <numerusform>%n this-day entry</numerusform>
            <numerusform>%n this-day entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n forthcoming birthday(s)</source>
        <translation>
            <numerusform>%n forthcoming birthday</numerusform>
            <numerusform>%n forthcoming birthdays</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n damaged row(s) left out</source>
        <translation>
            <numerusform>; %n damaged row left out</numerusform>
            <numerusform>; %n damaged rows left out</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message numerus="yes">
        <source>%n year(s) ago</source>
        <translation>
            <numerusform>%n year ago</numerusform>
            <numerusform>%n years ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n birthday</numerusform>
            <numerusform>%n birthdays</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s)</source>
        <translation>
            <numerusform>%n death day</numerusform>
            <numerusform>%n death days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s) today</source>
        <translation>
            <numerusform>%n birthday today</numerusform>
            <numerusform>%n birthdays today</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n death day(s) today</source>
        <translation>
            <numerusform>%n death day today</numerusform>
            <numerusform>%n death days today</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n birthday(s) tomorrow</source>
        <translation>
            <numerusform>%n birthday tomorrow</numerusform>
            <numerusform>%n birthdays tomorrow</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::Merge</name>
    <message numerus="yes">
        <source>The start marker &quot;%1&quot; on line(s) %2 of &quot;%3&quot; begins no block: it is left as it is.</source>
        <translation>
            <numerusform>The start marker &quot;%1&quot; on line %2 of &quot;%3&quot; begins no block: it is left as it is.</numerusform>
            <numerusform>The start marker &quot;%1&quot; on lines %2 of &quot;%3&quot; begins no block: it is left as it is.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::Run</name>
    <message numerus="yes">
        <source>%n row(s) of the table &quot;%1&quot; are damaged and were left out</source>
        <translation>
            <numerusform>%n row(s) of the table &quot;%1&quot; are damaged and were left out</numerusform>
            <numerusform>%n row(s) of the table &quot;%1&quot; are damaged and were left out</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Reading %n artists/persons</source>
        <translation>
            <numerusform>Reading %n artists/persons</numerusform>
            <numerusform>Reading %n artists/persons</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Finished reading %n artists/persons</source>
        <translation>
            <numerusform>Finished reading %n artists/persons</numerusform>
            <numerusform>Finished reading %n artists/persons</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking ThisDayInHistory (%n)</source>
        <translation>
            <numerusform>Checking ThisDayInHistory (%n)</numerusform>
            <numerusform>Checking ThisDayInHistory (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Checking ForthComingBirthdays (%n)</source>
        <translation>
            <numerusform>Checking ForthComingBirthdays (%n)</numerusform>
            <numerusform>Checking ForthComingBirthdays (%n)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::TFrmMain</name>
    <message numerus="yes">
        <source>%n birthday(s)</source>
        <translation>
            <numerusform>%n birthday</numerusform>
            <numerusform>%n birthdays</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>natalis::TemplateReader</name>
    <message numerus="yes">
        <source>line(s) %1</source>
        <translation>
            <numerusform>line %1</numerusform>
            <numerusform>lines %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; is UTF-8 but %n byte(s) are no UTF-8 (%2): read as Windows-1252 characters, the rest as UTF-8</source>
        <translation>
            <numerusform>&quot;%1&quot; is UTF-8 but %n byte is no UTF-8 (%2): read as Windows-1252 characters, the rest as UTF-8</numerusform>
            <numerusform>&quot;%1&quot; is UTF-8 but %n bytes are no UTF-8 (%2): read as Windows-1252 characters, the rest as UTF-8</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>GameOver</name>
    <message>
        <source>Continue</source>
        <extracomment>Button under the message that the score is too low. Room: 73 px.</extracomment>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>%1: game over</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: Spiel vorbei</translation>
    </message>
    <message numerus="yes">
        <source>%d Points

Your score is not enough to gain a position on the high score table.

Better luck next time.</source>
        <extracomment>The message after a game whose score is too low for the table; %n is the score. Room: 185 x 146 px, 11 lines, wrapped. Keep the empty lines.</extracomment>
        <translation>
            <numerusform>%n Punkt

Ihre Punktzahl reicht nicht für einen Platz in der Bestenliste.

Viel Glück beim nächsten Mal.</numerusform>
            <numerusform>%n Punkte

Ihre Punktzahl reicht nicht für einen Platz in der Bestenliste.

Viel Glück beim nächsten Mal.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>Level %1, score %2, damage %3</source>
        <extracomment>What a screen reader says of the game as it goes on, the caption in words.</extracomment>
        <translation>Level %1, Punktzahl %2, Schaden %3</translation>
    </message>
    <message>
        <source>, paused</source>
        <extracomment>Added to the screen reader&apos;s words while the window is minimised.</extracomment>
        <translation>, angehalten</translation>
    </message>
    <message>
        <source>: PAUSED</source>
        <extracomment>The end of the window&apos;s caption while the game is paused, after its level, score and damage.</extracomment>
        <translation>: ANGEHALTEN</translation>
    </message>
    <message>
        <source>Game over, score %1</source>
        <extracomment>What a screen reader says when the game ends.</extracomment>
        <translation>Spiel vorbei, Punktzahl %1</translation>
    </message>
    <message>
        <source>E&amp;xit Game</source>
        <extracomment>Button under the play area that ends the game. Room: 73 px.</extracomment>
        <translation>Spiel &amp;beenden</translation>
    </message>
    <message>
        <source>%1: game</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: Spiel</translation>
    </message>
    <message>
        <source>Level %1</source>
        <extracomment>What a screen reader says once when the game reaches a new level.</extracomment>
        <translation>Level %1</translation>
    </message>
</context>
<context>
    <name>HighScores</name>
    <message>
        <source>Name</source>
        <extracomment>Heading of the table&apos;s column of names, left of the scores.</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Score</source>
        <extracomment>Heading of the table&apos;s column of scores, as wide as a score of ten digits or more.</extracomment>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>High Scores</source>
        <extracomment>Heading above the table. Room: 60 px wide, one line.</extracomment>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>High scores</source>
        <extracomment>What a screen reader calls the table of names and scores.</extracomment>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the table, as Qt&apos;s own dialogs say it. Room: 73 px.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1: high scores</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: Bestenliste</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>New &amp;Game</source>
        <extracomment>Button that starts a game. Room: 73 px.</extracomment>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>High &amp;Scores</source>
        <extracomment>Button that shows the high-score table. Room: 73 px.</extracomment>
        <translation>&amp;Bestenliste</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <extracomment>Button that opens the help page. Room: 73 px.</extracomment>
        <translation>&amp;Anleitung</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that ends the program. Room: 73 px.</extracomment>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>%1 title picture</source>
        <extracomment>What a screen reader calls the picture of the program&apos;s name; %1 is that name.</extracomment>
        <translation>Titelbild von %1</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <extracomment>Button that opens the options. Room: 73 px.</extracomment>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>%1: main menu</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: Hauptmenü</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>%1 is already running in the folder
%2

This copy ends now, so that the other one keeps its scores.

Its lock is the file
%3</source>
        <extracomment>Message box at start; %1 the program&apos;s name, %2 the folder, %3 the lock&apos;s file.</extracomment>
        <translation>%1 läuft bereits im Ordner
%2

Dieses Exemplar endet jetzt, damit das andere seine Bestenliste behält.

Seine Sperre ist die Datei
%3</translation>
    </message>
    <message>
        <source>%1 may be running in the folder
%2
on the computer &quot;%3&quot;.

This copy ends now, so that the other one keeps its scores. If no copy runs there, delete the file
%4</source>
        <extracomment>Message box at start; %1 the program&apos;s name, %2 the folder, %3 the other computer&apos;s name, %4 the lock&apos;s file.</extracomment>
        <translation>%1 läuft vielleicht im Ordner
%2
auf dem Rechner „%3“.

Dieses Exemplar endet jetzt, damit das andere seine Bestenliste behält. Läuft dort keines, löschen Sie die Datei
%4</translation>
    </message>
    <message>
        <source>%1 cannot set up its data directory:
%2</source>
        <extracomment>Message box at start; %1 the program&apos;s name, %2 the folder and what went wrong there.</extracomment>
        <translation>%1 kann seinen Datenordner nicht einrichten:
%2</translation>
    </message>
    <message>
        <source>The help page could not be opened:
%1</source>
        <extracomment>Message box; %1 is the help page&apos;s file.</extracomment>
        <translation>Die Hilfeseite konnte nicht geöffnet werden:
%1</translation>
    </message>
    <message>
        <source>%1 cannot lock the folder
%2
because something other than a plain file of its own has the name of its lock:
%3

This copy ends now. Remove or rename that to play here.</source>
        <extracomment>Message box at start; %1 the program&apos;s name, %2 the folder, %3 the lock&apos;s name.</extracomment>
        <translation>%1 kann den Ordner
%2
nicht sperren, weil etwas anderes als eine eigene gewöhnliche Datei den Namen seiner Sperre trägt:
%3

Dieses Exemplar endet jetzt. Entfernen Sie es oder benennen Sie es um, um hier zu spielen.</translation>
    </message>
</context>
<context>
    <name>NewHighScore</name>
    <message>
        <source>OK</source>
        <extracomment>Button that enters the name, as Qt&apos;s own dialogs say it. Room: 73 px.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1: new high score</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: neuer Eintrag in der Bestenliste</translation>
    </message>
    <message numerus="yes">
        <source>%d Points

Congratulations, you have a new high score!

Please enter your name:</source>
        <extracomment>The message above the name field after a game that reaches the table; %n is the score. Room: 168 x 90 px, 6 lines, wrapped. Its last line is the field&apos;s name to a screen reader. Keep the empty lines.</extracomment>
        <translation>
            <numerusform>%n Punkt

Glückwunsch, Sie kommen in die Bestenliste!

Bitte Namen eingeben:</numerusform>
            <numerusform>%n Punkte

Glückwunsch, Sie kommen in die Bestenliste!

Bitte Namen eingeben:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the options, as Qt&apos;s own dialogs say it. Room: 73 px.</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Display</source>
        <extracomment>Title of the frame around the two ways of drawing. Room: 80 px.</extracomment>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Software</source>
        <extracomment>Drawing the bubbles flat, without OpenGL. Room: 46 px.</extracomment>
        <translation>Software</translation>
    </message>
    <message>
        <source>Open GL</source>
        <extracomment>Drawing the bubbles as lit spheres with OpenGL. Room: 47 px.</extracomment>
        <translation>OpenGL</translation>
    </message>
    <message>
        <source>Sound</source>
        <extracomment>Check box: sound effects on or off. Room: 36 px.</extracomment>
        <translation>Ton</translation>
    </message>
    <message>
        <source>%1: options</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: Optionen</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>Translate this to &quot;RTL&quot; in a language written right to left, else to &quot;LTR&quot;.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>GameOver</name>
    <message>
        <source>Continue</source>
        <extracomment>Button under the message that the score is too low. Room: 73 px.</extracomment>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>%1: game over</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: fin de la partida</translation>
    </message>
    <message numerus="yes">
        <source>%d Points

Your score is not enough to gain a position on the high score table.

Better luck next time.</source>
        <extracomment>The message after a game whose score is too low for the table; %n is the score. Room: 185 x 146 px, 11 lines, wrapped. Keep the empty lines.</extracomment>
        <translation>
            <numerusform>%n punto

Tu puntuación no basta para entrar en la tabla de récords.

Más suerte la próxima vez.</numerusform>
            <numerusform>%n puntos

Tu puntuación no basta para entrar en la tabla de récords.

Más suerte la próxima vez.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameWindow</name>
    <message>
        <source>Level %1, score %2, damage %3</source>
        <extracomment>What a screen reader says of the game as it goes on, the caption in words.</extracomment>
        <translation>Nivel %1, puntuación %2, daño %3</translation>
    </message>
    <message>
        <source>, paused</source>
        <extracomment>Added to the screen reader&apos;s words while the window is minimised.</extracomment>
        <translation>, en pausa</translation>
    </message>
    <message>
        <source>: PAUSED</source>
        <extracomment>The end of the window&apos;s caption while the game is paused, after its level, score and damage.</extracomment>
        <translation>: EN PAUSA</translation>
    </message>
    <message>
        <source>Game over, score %1</source>
        <extracomment>What a screen reader says when the game ends.</extracomment>
        <translation>Fin de la partida, puntuación %1</translation>
    </message>
    <message>
        <source>E&amp;xit Game</source>
        <extracomment>Button under the play area that ends the game. Room: 73 px.</extracomment>
        <translation>&amp;Terminar</translation>
    </message>
    <message>
        <source>%1: game</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: partida</translation>
    </message>
    <message>
        <source>Level %1</source>
        <extracomment>What a screen reader says once when the game reaches a new level.</extracomment>
        <translation>Nivel %1</translation>
    </message>
</context>
<context>
    <name>HighScores</name>
    <message>
        <source>Name</source>
        <extracomment>Heading of the table&apos;s column of names, left of the scores.</extracomment>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Score</source>
        <extracomment>Heading of the table&apos;s column of scores, as wide as a score of ten digits or more.</extracomment>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>High Scores</source>
        <extracomment>Heading above the table. Room: 60 px wide, one line.</extracomment>
        <translation>Récords</translation>
    </message>
    <message>
        <source>High scores</source>
        <extracomment>What a screen reader calls the table of names and scores.</extracomment>
        <translation>Récords</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the table, as Qt&apos;s own dialogs say it. Room: 73 px.</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%1: high scores</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: récords</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>New &amp;Game</source>
        <extracomment>Button that starts a game. Room: 73 px.</extracomment>
        <translation>&amp;Nueva partida</translation>
    </message>
    <message>
        <source>High &amp;Scores</source>
        <extracomment>Button that shows the high-score table. Room: 73 px.</extracomment>
        <translation>&amp;Récords</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <extracomment>Button that opens the help page. Room: 73 px.</extracomment>
        <translation>&amp;Instrucciones</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Button that ends the program. Room: 73 px.</extracomment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>%1 title picture</source>
        <extracomment>What a screen reader calls the picture of the program&apos;s name; %1 is that name.</extracomment>
        <translation>Imagen del título de %1</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <extracomment>Button that opens the options. Room: 73 px.</extracomment>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>%1: main menu</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: menú principal</translation>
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
        <translation>%1 ya se está ejecutando en la carpeta
%2

Esta copia se cierra ahora para que la otra conserve sus récords.

Su bloqueo es el archivo
%3</translation>
    </message>
    <message>
        <source>%1 may be running in the folder
%2
on the computer &quot;%3&quot;.

This copy ends now, so that the other one keeps its scores. If no copy runs there, delete the file
%4</source>
        <extracomment>Message box at start; %1 the program&apos;s name, %2 the folder, %3 the other computer&apos;s name, %4 the lock&apos;s file.</extracomment>
        <translation>Puede que %1 se esté ejecutando en la carpeta
%2
en el equipo «%3».

Esta copia se cierra ahora para que la otra conserve sus récords. Si allí no se ejecuta ninguna copia, borra el archivo
%4</translation>
    </message>
    <message>
        <source>%1 cannot set up its data directory:
%2</source>
        <extracomment>Message box at start; %1 the program&apos;s name, %2 the folder and what went wrong there.</extracomment>
        <translation>%1 no puede preparar su carpeta de datos:
%2</translation>
    </message>
    <message>
        <source>The help page could not be opened:
%1</source>
        <extracomment>Message box; %1 is the help page&apos;s file.</extracomment>
        <translation>No se pudo abrir la página de ayuda:
%1</translation>
    </message>
    <message>
        <source>%1 cannot lock the folder
%2
because something other than a plain file of its own has the name of its lock:
%3

This copy ends now. Remove or rename that to play here.</source>
        <extracomment>Message box at start; %1 the program&apos;s name, %2 the folder, %3 the lock&apos;s name.</extracomment>
        <translation>%1 no puede bloquear la carpeta
%2
porque algo que no es un archivo normal suyo tiene el nombre de su bloqueo:
%3

Esta copia se cierra ahora. Bórralo o cámbiale el nombre para jugar aquí.</translation>
    </message>
</context>
<context>
    <name>NewHighScore</name>
    <message>
        <source>OK</source>
        <extracomment>Button that enters the name, as Qt&apos;s own dialogs say it. Room: 73 px.</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%1: new high score</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: nuevo récord</translation>
    </message>
    <message numerus="yes">
        <source>%d Points

Congratulations, you have a new high score!

Please enter your name:</source>
        <extracomment>The message above the name field after a game that reaches the table; %n is the score. Room: 168 x 90 px, 6 lines, wrapped. Its last line is the field&apos;s name to a screen reader. Keep the empty lines.</extracomment>
        <translation>
            <numerusform>%n punto

¡Enhorabuena, has logrado un nuevo récord!

Escribe tu nombre:</numerusform>
            <numerusform>%n puntos

¡Enhorabuena, has logrado un nuevo récord!

Escribe tu nombre:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the options, as Qt&apos;s own dialogs say it. Room: 73 px.</extracomment>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Display</source>
        <extracomment>Title of the frame around the two ways of drawing. Room: 80 px.</extracomment>
        <translation>Pantalla</translation>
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
        <translation>Sonido</translation>
    </message>
    <message>
        <source>%1: options</source>
        <extracomment>What a screen reader calls the window; %1 is the program&apos;s name.</extracomment>
        <translation>%1: opciones</translation>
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

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CableChooser</name>
    <message>
        <source>TI-89 or TI-89 Titanium</source>
        <translation>TI-89 oder TI-89 Titanium</translation>
    </message>
    <message>
        <source>TI-92 Plus</source>
        <translation>TI-92 Plus</translation>
    </message>
    <message>
        <source>Voyage 200</source>
        <translation>Voyage 200</translation>
    </message>
    <message>
        <source>Cable</source>
        <translation>Kabel</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;Cable:</source>
        <translation>&amp;Kabel:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Calculato&amp;r:</source>
        <translation>&amp;Rechner:</translation>
    </message>
    <message>
        <source>The cable tells which calculator it reaches.</source>
        <translation>Das Kabel meldet, welchen Rechner es erreicht.</translation>
    </message>
    <message>
        <source>First USB cable found</source>
        <translation>Erstes gefundenes USB-Kabel</translation>
    </message>
    <message>
        <source>SilverLink (USB)</source>
        <translation>SilverLink (USB)</translation>
    </message>
    <message>
        <source>DirectLink (USB)</source>
        <translation>DirectLink (USB)</translation>
    </message>
    <message>
        <source>GrayLink (serial)</source>
        <translation>GrayLink (seriell)</translation>
    </message>
    <message>
        <source>BlackLink (serial)</source>
        <translation>BlackLink (seriell)</translation>
    </message>
    <message>
        <source>TiEmu (emulator)</source>
        <translation>TiEmu (Emulator)</translation>
    </message>
</context>
<context>
    <name>CalculatorActions</name>
    <message>
        <source>&amp;Receive from calculator…</source>
        <translation>Vom Rechner &amp;empfangen…</translation>
    </message>
    <message>
        <source>&amp;Send to calculator…</source>
        <translation>An den Rechner &amp;senden…</translation>
    </message>
    <message>
        <source>&amp;Icons for the calculator&apos;s programs…</source>
        <translation>&amp;Icons für die Programme des Rechners…</translation>
    </message>
    <message>
        <source>&amp;Cable and port…</source>
        <translation>&amp;Kabel und Port…</translation>
    </message>
    <message>
        <source>Cable and port</source>
        <translation>Kabel und Port</translation>
    </message>
</context>
<context>
    <name>DatabaseFileActions</name>
    <message>
        <source>TI data (*.89y;*,9xy)|*.89y;*.9xy;*.v2y|</source>
        <translation>TI-Daten (*.89y;*.9xy;*.v2y)|*.89y;*.9xy;*.v2y|</translation>
    </message>
</context>
<context>
    <name>EditorPage</name>
    <message>
        <source>Add Icon:</source>
        <translation>Icon hinzufügen:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Pfad:</translation>
    </message>
    <message>
        <source>&amp;Name (8 max):</source>
        <translation>&amp;Name (8 max):</translation>
    </message>
    <message>
        <source>Comment (32):</source>
        <translation>Notiz (32):</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Wählen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>An&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Draw</source>
        <translation>&amp;Zeichnen</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Draw the icon pixel by pixel</source>
        <translation>Das Icon Pixel für Pixel zeichnen</translation>
    </message>
    <message>
        <source>Note on the picture</source>
        <translation>Hinweis zum Bild</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|</source>
        <translation>Alle Dateien (*.*)|*.*|Bitmap (*.bmp)|*.bmp|</translation>
    </message>
    <message>
        <source>Icon editor</source>
        <translation>Icon-Editor</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Choose a picture of 22 x 22 pixels with Browse (any other is made into one) or draw it with Draw; only its pure black pixels reach the calculator. Click or press Space to magnify.</source>
        <translation>Wählen Sie mit Wählen ein Bild mit 22 x 22 Pixeln (jedes andere wird umgewandelt) oder zeichnen Sie es mit Zeichnen; nur seine rein schwarzen Pixel erreichen den Rechner. Klicken oder Leertaste drücken zum Vergrößern.</translation>
    </message>
    <message>
        <source>new</source>
        <comment>the name of a new icon, 8 calculator characters at most</comment>
        <translation>neu</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>the comment of a new icon</comment>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>Save &amp;picture as…</source>
        <translation>&amp;Bild speichern unter…</translation>
    </message>
    <message>
        <source>Save the icon as a picture of 22 x 22 pixels</source>
        <translation>Das Icon als Bild mit 22 x 22 Pixeln speichern</translation>
    </message>
    <message>
        <source>BMP picture (*.bmp)|*.bmp|PNG picture (*.png)|*.png</source>
        <translation>BMP-Bild (*.bmp)|*.bmp|PNG-Bild (*.png)|*.png</translation>
    </message>
    <message>
        <source>Save picture as</source>
        <translation>Bild speichern unter</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1: %2</source>
        <translation>Das Bild konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>(the icon&apos;s own picture)</source>
        <translation>(eigenes Bild des Icons)</translation>
    </message>
    <message>
        <source>(drawn with Draw)</source>
        <translation>(mit Zeichnen gezeichnet)</translation>
    </message>
</context>
<context>
    <name>EntryModel</name>
    <message>
        <source>Icon %1</source>
        <translation>Icon %1</translation>
    </message>
</context>
<context>
    <name>ExplorerEdits</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>The icons cannot be pasted: %1 cannot be written in %2 (%3).</source>
        <translation>Die Icons können nicht eingefügt werden: %1 kann nicht in %2 geschrieben werden (%3).</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Sort by comment</source>
        <translation>Nach Kommentar sortieren</translation>
    </message>
    <message>
        <source>Sort by name, Z to A</source>
        <translation>Nach Name sortieren, Z bis A</translation>
    </message>
    <message>
        <source>Sort by comment, Z to A</source>
        <translation>Nach Kommentar sortieren, Z bis A</translation>
    </message>
    <message numerus="yes">
        <source>%n of these pictures are in %1 already:
%2
Replace them?</source>
        <translation>
            <numerusform>%n dieser Bilder liegt schon in %1:
%2
Ersetzen?</numerusform>
            <numerusform>%n dieser Bilder liegen schon in %1:
%2
Ersetzen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 cannot be written: %2
%n picture(s) were written before it.</source>
        <translation>
            <numerusform>%1 kann nicht geschrieben werden: %2
%n Bild wurde vorher geschrieben.</numerusform>
            <numerusform>%1 kann nicht geschrieben werden: %2
%n Bilder wurden vorher geschrieben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ExplorerPage</name>
    <message>
        <source>Icon  Explorer:</source>
        <translation>Icon-Explorer:</translation>
    </message>
    <message>
        <source>&amp;Index:</source>
        <translation>&amp;Index:</translation>
    </message>
    <message>
        <source>&amp;Name (8 max):</source>
        <translation>&amp;Name (8 max):</translation>
    </message>
    <message>
        <source>Comment (32):</source>
        <translation>Notiz (32):</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Sortieren</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>D&amp;one</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Icon explorer</source>
        <translation>Icon-Explorer</translation>
    </message>
    <message>
        <source>&amp;All icons:</source>
        <translation>&amp;Alle Icons:</translation>
    </message>
    <message>
        <source>Filter: name or comment contains</source>
        <translation>Filter: Name oder Kommentar enthält</translation>
    </message>
    <message>
        <source>Filter the icons</source>
        <translation>Icons filtern</translation>
    </message>
    <message>
        <source>Select a&amp;ll icons</source>
        <translation>A&amp;lle Icons auswählen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Dupl&amp;icate</source>
        <translation>Dupl&amp;izieren</translation>
    </message>
    <message>
        <source>Delete the picked icons</source>
        <translation>Die gewählten Icons löschen</translation>
    </message>
    <message>
        <source>Sort by comme&amp;nt</source>
        <translation>Nach Komme&amp;ntar sortieren</translation>
    </message>
    <message>
        <source>Sort by name, &amp;Z to A</source>
        <translation>Nach Name sortieren, &amp;Z bis A</translation>
    </message>
    <message>
        <source>Sort by c&amp;omment, Z to A</source>
        <translation>Nach K&amp;ommentar sortieren, Z bis A</translation>
    </message>
    <message>
        <source>&amp;Export pictures…</source>
        <translation>Bilder &amp;exportieren…</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help: %1</source>
        <translation>Hilfe: %1</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>Ü&amp;ber %1</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%3 %1&lt;/h3&gt;&lt;p&gt;Builds icon databases for Kestrane on the TI-89, TI-92 Plus and Voyage 200.&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later (GPL-3.0-or-later), without any warranty.&lt;/p&gt;&lt;p&gt;Made with Qt %2 and TiLP&apos;s libraries libtifiles2, libticalcs2, libticables2 and libticonv.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%3 %1&lt;/h3&gt;&lt;p&gt;Erstellt Icon-Datenbanken für Kestrane auf TI-89, TI-92 Plus und Voyage 200.&lt;/p&gt;&lt;p&gt;Freie Software unter der GNU General Public License, Version 3 oder später (GPL-3.0-or-later), ohne jede Gewährleistung.&lt;/p&gt;&lt;p&gt;Erstellt mit Qt %2 und den TiLP-Bibliotheken libtifiles2, libticalcs2, libticables2 und libticonv.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>IconCanvasWidget</name>
    <message>
        <source>Click or press Space to magnify</source>
        <translation>Klicken oder Leertaste drücken zum Vergrößern</translation>
    </message>
    <message>
        <source>Icon picture, 22 x 22</source>
        <translation>Icon-Bild, 22 x 22</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>IconMakerDialog</name>
    <message>
        <source>Make an icon of a picture</source>
        <translation>Ein Icon aus einem Bild machen</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Icon as the calculator shows it</source>
        <translation>Das Icon, wie der Rechner es zeigt</translation>
    </message>
    <message>
        <source>Framing</source>
        <translation>Ausschnitt</translation>
    </message>
    <message>
        <source>Fit: the whole picture</source>
        <translation>Einpassen: das ganze Bild</translation>
    </message>
    <message>
        <source>Fill: cover, crop the overflow</source>
        <translation>Füllen: bedecken, Überstand abschneiden</translation>
    </message>
    <message>
        <source>&amp;Automatic</source>
        <translation>&amp;Automatisch</translation>
    </message>
    <message>
        <source>Automatic threshold</source>
        <translation>Automatische Schwelle</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Threshold value</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Dithering</source>
        <translation>Rasterung</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Floyd-Steinberg</source>
        <translation>Floyd-Steinberg</translation>
    </message>
    <message>
        <source>Atkinson</source>
        <translation>Atkinson</translation>
    </message>
    <message>
        <source>Ordered (4 x 4 Bayer)</source>
        <translation>Geordnet (Bayer 4 x 4)</translation>
    </message>
    <message>
        <source>&amp;Invert</source>
        <translation>&amp;Umkehren</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Framing:</source>
        <translation>Aus&amp;schnitt:</translation>
    </message>
    <message>
        <source>&amp;Threshold:</source>
        <translation>Sch&amp;welle:</translation>
    </message>
    <message>
        <source>&amp;Dithering:</source>
        <translation>&amp;Rasterung:</translation>
    </message>
    <message>
        <source>Icon, as the calculator shows it</source>
        <translation>Das Icon, wie der Rechner es zeigt</translation>
    </message>
    <message>
        <source>Loading…</source>
        <translation>Wird geladen…</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 Pixel</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Line art</source>
        <translation>Strichzeichnung</translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation>Umgekehrt</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Candidate %1: %2</source>
        <translation>Vorschlag %1: %2</translation>
    </message>
    <message>
        <source>As is: 22 x 22 of its own pixels</source>
        <translation>Wie es ist: 22 x 22 seiner eigenen Pixel</translation>
    </message>
    <message>
        <source>Drag the frame on the picture to move it, turn the wheel to zoom.</source>
        <translation>Den Rahmen auf dem Bild ziehen, um ihn zu verschieben; das Mausrad zoomt.</translation>
    </message>
    <message>
        <source>As is: which 22 x 22</source>
        <translation>Wie es ist: welche 22 x 22</translation>
    </message>
    <message>
        <source>Top-left, as the calculator takes it</source>
        <translation>Oben links, wie der Rechner es nimmt</translation>
    </message>
    <message>
        <source>Centred</source>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lesart</translation>
    </message>
    <message>
        <source>Photo: the mean grey of each pixel</source>
        <translation>Foto: das mittlere Grau jedes Pixels</translation>
    </message>
    <message>
        <source>Line art: thin lines kept</source>
        <translation>Strichzeichnung: dünne Linien bleiben</translation>
    </message>
    <message>
        <source>&amp;Reading:</source>
        <translation>&amp;Lesart:</translation>
    </message>
    <message>
        <source>Start from a reading (keys 1 to %1):</source>
        <translation>Von einer Lesart ausgehen (Tasten 1 bis %1):</translation>
    </message>
    <message>
        <source>T&amp;one:</source>
        <translation>T&amp;on:</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Tone value</source>
        <translation>Tonwert</translation>
    </message>
    <message>
        <source>Automatic tone</source>
        <translation>Automatischer Ton</translation>
    </message>
    <message>
        <source>Error diffusion keeps the picture&apos;s grey whatever a threshold: this moves the grey instead. 128 leaves the picture as it is, right darkens, left lightens.</source>
        <translation>Die Fehlerdiffusion behält das Grau des Bildes bei jeder Schwelle: dieser Regler verschiebt das Grau selbst. 128 lässt das Bild, wie es ist, rechts dunkler, links heller.</translation>
    </message>
    <message>
        <source>Line &amp;weight:</source>
        <translation>Stri&amp;chstärke:</translation>
    </message>
    <message>
        <source>Line weight</source>
        <translation>Strichstärke</translation>
    </message>
    <message>
        <source>Line weight value</source>
        <translation>Wert der Strichstärke</translation>
    </message>
    <message>
        <source>Automatic line weight</source>
        <translation>Automatische Strichstärke</translation>
    </message>
    <message>
        <source>128 keeps the lines as read; right makes them bolder, left finer.</source>
        <translation>128 lässt die Linien, wie sie gelesen wurden; rechts kräftiger, links feiner.</translation>
    </message>
    <message>
        <source>Line art draws each line pixel by pixel: no dithering applies.</source>
        <translation>Die Strichzeichnung zieht jede Linie Pixel für Pixel: keine Rasterung greift.</translation>
    </message>
    <message>
        <source>each pixel black below the automatic threshold</source>
        <translation>jedes Pixel unter der automatischen Schwelle schwarz</translation>
    </message>
    <message>
        <source>thin lines kept, however much the picture shrinks</source>
        <translation>dünne Linien bleiben, wie sehr das Bild auch schrumpft</translation>
    </message>
    <message>
        <source>the photo reading, light and dark swapped</source>
        <translation>die Foto-Lesart, hell und dunkel vertauscht</translation>
    </message>
    <message>
        <source>Fine dither</source>
        <translation>Feines Raster</translation>
    </message>
    <message>
        <source>greys as dots (Floyd-Steinberg)</source>
        <translation>Grautöne als Punkte (Floyd-Steinberg)</translation>
    </message>
    <message>
        <source>Bold dither</source>
        <translation>Kräftiges Raster</translation>
    </message>
    <message>
        <source>greys as dots, light and dark parts kept plain (Atkinson)</source>
        <translation>Grautöne als Punkte, helle und dunkle Flächen bleiben glatt (Atkinson)</translation>
    </message>
    <message>
        <source>%1: %2. Press %3 to start from this reading.</source>
        <translation>%1: %2. %3 drücken, um von dieser Lesart auszugehen.</translation>
    </message>
    <message>
        <source>Rotate left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Turns the picture a quarter turn anticlockwise.</source>
        <translation>Dreht das Bild eine Vierteldrehung gegen den Uhrzeigersinn.</translation>
    </message>
    <message>
        <source>Rotate right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Turns the picture a quarter turn clockwise.</source>
        <translation>Dreht das Bild eine Vierteldrehung im Uhrzeigersinn.</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Swaps the picture&apos;s left and right.</source>
        <translation>Vertauscht links und rechts im Bild.</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Swaps the picture&apos;s top and bottom.</source>
        <translation>Vertauscht oben und unten im Bild.</translation>
    </message>
    <message>
        <source>%1 value</source>
        <translation>Wert von %1</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Open i&amp;n Draw</source>
        <translation>In &amp;Zeichnen öffnen</translation>
    </message>
    <message>
        <source>Open in Draw</source>
        <translation>In Zeichnen öffnen</translation>
    </message>
    <message>
        <source>Goes on to the pixel editor with the icon as it is now.</source>
        <translation>Öffnet den Pixeleditor mit dem Symbol, wie es jetzt ist.</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>&amp;Brightness:</source>
        <translation>&amp;Helligkeit:</translation>
    </message>
    <message>
        <source>&amp;Contrast:</source>
        <translation>&amp;Kontrast:</translation>
    </message>
</context>
<context>
    <name>IconSheetActions</name>
    <message>
        <source>&amp;Export sheet…</source>
        <translation>Bogen e&amp;xportieren…</translation>
    </message>
    <message>
        <source>Add from s&amp;heet…</source>
        <translation>Aus einem Bo&amp;gen hinzufügen…</translation>
    </message>
    <message>
        <source>Add from sheet</source>
        <translation>Aus einem Bogen hinzufügen</translation>
    </message>
</context>
<context>
    <name>IconSheets</name>
    <message>
        <source>There are no icons to put on a sheet.</source>
        <translation>Es gibt keine Symbole für einen Bogen.</translation>
    </message>
    <message>
        <source>PNG picture (*.png)|*.png|</source>
        <translation>PNG-Bild (*.png)|*.png|</translation>
    </message>
    <message>
        <source>Export sheet</source>
        <translation>Bogen exportieren</translation>
    </message>
    <message numerus="yes">
        <source>A sheet of %n icons at this size would be too large to read back; choose a smaller size.</source>
        <translation>
            <numerusform>Ein Bogen mit %n Symbol wäre in dieser Größe zu groß, um wieder gelesen zu werden; wählen Sie eine kleinere Größe.</numerusform>
            <numerusform>Ein Bogen mit %n Symbolen wäre in dieser Größe zu groß, um wieder gelesen zu werden; wählen Sie eine kleinere Größe.</numerusform>
        </translation>
    </message>
    <message>
        <source>The sheet could not be written to %1.</source>
        <translation>Der Bogen konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>All files (*.*)|*.*|</source>
        <translation>Alle Dateien (*.*)|*.*|</translation>
    </message>
    <message>
        <source>No grid of 22 x 22 icons was found on %1.</source>
        <translation>Auf %1 wurde kein Raster von Symbolen mit 22 x 22 Pixeln gefunden.</translation>
    </message>
    <message>
        <source>The icons of the sheet could not be saved in %1.</source>
        <translation>Die Symbole des Bogens konnten nicht in %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>IconStudio</name>
    <message>
        <source>Only the pure black pixels of the top-left 22 x 22 reach the calculator.</source>
        <translation>Nur die rein schwarzen Pixel der 22 x 22 oben links erreichen den Rechner.</translation>
    </message>
</context>
<context>
    <name>LinkFailureView</name>
    <message>
        <source>a TI-89</source>
        <translation>ein TI-89</translation>
    </message>
    <message>
        <source>a TI-92 Plus</source>
        <translation>ein TI-92 Plus</translation>
    </message>
    <message>
        <source>a Voyage 200</source>
        <translation>ein Voyage 200</translation>
    </message>
    <message>
        <source>a TI-92 Plus or a Voyage 200</source>
        <translation>ein TI-92 Plus oder ein Voyage 200</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Details of the failure</source>
        <translation>Details des Fehlers</translation>
    </message>
    <message>
        <source>no calculator answers (is it on, at its home screen, and the cable plugged in at both ends?).</source>
        <translation>kein Rechner antwortet (ist er eingeschaltet, im Hauptbildschirm und das Kabel an beiden Enden eingesteckt?).</translation>
    </message>
    <message>
        <source>the cable is missing or busy (plugged in? used by another program?).</source>
        <translation>das Kabel fehlt oder ist belegt (eingesteckt? von einem anderen Programm benutzt?).</translation>
    </message>
    <message>
        <source>the calculator stopped answering during the transfer; nothing was written.</source>
        <translation>der Rechner hat während der Übertragung aufgehört zu antworten; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>the calculator has no variable %1.</source>
        <translation>der Rechner hat keine Variable %1.</translation>
    </message>
    <message>
        <source>the calculator refused the variable (its memory may be full, or the variable is archived or locked).</source>
        <translation>der Rechner hat die Variable abgelehnt (sein Speicher ist vielleicht voll, oder die Variable ist archiviert oder gesperrt).</translation>
    </message>
    <message>
        <source>the calculator is %1, not %2 as chosen; nothing was written.</source>
        <translation>der Rechner ist %1, nicht %2 wie gewählt; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>the calculator is not %1 as chosen; nothing was written.</source>
        <translation>der Rechner ist nicht %1 wie gewählt; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 is not an icon database; nothing was written.</source>
        <translation>%1 ist keine Icon-Datenbank; nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>cancelled.</source>
        <translation>abgebrochen.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Database Wizard for Kestrane</source>
        <translation>Datenbank-Assistent für Kestrane</translation>
    </message>
    <message>
        <source>Another Database Wizard (process %1)</source>
        <translation>Ein anderer Datenbank-Assistent (Prozess %1)</translation>
    </message>
    <message>
        <source>Another Database Wizard</source>
        <translation>Ein anderer Datenbank-Assistent</translation>
    </message>
    <message>
        <source>%1 is working in %2: it holds %3.</source>
        <translation>%1 arbeitet in %2: er hält %3.</translation>
    </message>
    <message>
        <source>Close it first, or work in another folder.</source>
        <translation>Schließen Sie ihn zuerst oder arbeiten Sie in einem anderen Ordner.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: %2 (its lock %3 cannot be made).</source>
        <translation>In den Ordner %1 kann nicht geschrieben werden: %2 (seine Sperre %3 lässt sich nicht anlegen).</translation>
    </message>
    <message>
        <source>Free some space there, or work in another folder.</source>
        <translation>Schaffen Sie dort Platz oder arbeiten Sie in einem anderen Ordner.</translation>
    </message>
    <message>
        <source>The icons now take %1 bytes; one calculator file holds at most %2.
&quot;Create!&quot; will refuse the database until some icons are deleted.</source>
        <translation>Die Icons belegen jetzt %1 Bytes; eine Rechnerdatei fasst höchstens %2.
„Erstellen!“ verweigert die Datenbank, bis einige Icons gelöscht sind.</translation>
    </message>
    <message>
        <source>The database holds %1 icons, as many as it can.</source>
        <translation>Die Datenbank enthält %1 Icons, so viele sie fassen kann.</translation>
    </message>
    <message>
        <source>These files are no pictures that can be read, and were not added:
</source>
        <translation>Diese Dateien sind keine lesbaren Bilder und wurden nicht hinzugefügt:
</translation>
    </message>
    <message>
        <source>is not a picture that can be read.</source>
        <translation>ist kein lesbares Bild.</translation>
    </message>
    <message>
        <source>Please choose an icon</source>
        <translation>Bitte wählen Sie ein Icon</translation>
    </message>
    <message>
        <source>Unable to create database.</source>
        <translation>Die Datenbank konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Empty database</source>
        <translation>Leere Datenbank</translation>
    </message>
    <message>
        <source> already exists.</source>
        <translation> existiert bereits.</translation>
    </message>
    <message>
        <source>Overwrite existing file?</source>
        <translation>Vorhandene Datei überschreiben?</translation>
    </message>
    <message>
        <source>Database created in </source>
        <translation>Datenbank erstellt in </translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Fertig!</translation>
    </message>
    <message>
        <source>Send to calculator…</source>
        <translation>An den Rechner senden…</translation>
    </message>
    <message>
        <source>holds %1 icons: with them the database would have more than %2.</source>
        <translation>enthält %1 Icons: Mit ihnen hätte die Datenbank mehr als %2.</translation>
    </message>
    <message>
        <source>No icon of %1 was added.</source>
        <translation>Kein Icon aus %1 wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>It was taken off the list of recent databases.</source>
        <translation>Sie wurde aus der Liste der zuletzt verwendeten Datenbanken entfernt.</translation>
    </message>
    <message>
        <source>Builds and edits icon databases for Kestrane, the desktop shell of the TI-89, TI-92 Plus and Voyage 200.</source>
        <translation>Erstellt und bearbeitet Icon-Datenbanken für Kestrane, die Desktop-Oberfläche von TI-89, TI-92 Plus und Voyage 200.</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>Shows the version.</source>
        <translation>Zeigt die Version.</translation>
    </message>
    <message>
        <source>Writes the databases in &lt;dir&gt;, created when missing, and keeps the scratch files in &lt;dir&gt;/%2. Without it: beside the program in its build folder, else &quot;%1&quot; in the documents folder.</source>
        <translation>Schreibt die Datenbanken in &lt;dir&gt;, das bei Bedarf angelegt wird, und legt die Hilfsdateien in &lt;dir&gt;/%2 ab. Ohne diese Option: neben das Programm in seinem Build-Ordner, sonst „%1“ im Dokumente-Ordner.</translation>
    </message>
    <message>
        <source>A database (.89y, .9xy or .v2y) to open.</source>
        <translation>Eine zu öffnende Datenbank (.89y, .9xy oder .v2y).</translation>
    </message>
    <message>
        <source>one file at most</source>
        <translation>höchstens eine Datei</translation>
    </message>
    <message>
        <source>the --folder name is not valid UTF-8; rename the folder or choose another one</source>
        <translation>der Name bei --folder ist kein gültiges UTF-8; benennen Sie den Ordner um oder wählen Sie einen anderen</translation>
    </message>
    <message>
        <source>The drawing has changes. Use it for the icon, or discard them?</source>
        <translation>Die Zeichnung hat Änderungen. Für das Icon verwenden oder verwerfen?</translation>
    </message>
    <message>
        <source>&amp;Use the drawing</source>
        <translation>Zeichnung &amp;benutzen</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Keep drawing</source>
        <translation>&amp;Weiterzeichnen</translation>
    </message>
    <message>
        <source>cannot be read.</source>
        <translation>kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>is not a regular file.</source>
        <translation>ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>is too large for a picture.</source>
        <translation>ist zu groß für ein Bild.</translation>
    </message>
    <message>
        <source>has too many pixels to be decoded.</source>
        <translation>hat zu viele Pixel, um dekodiert zu werden.</translation>
    </message>
    <message>
        <source>The icon could not be written in %1: every name for it is taken.</source>
        <translation>Das Icon konnte nicht in %1 geschrieben werden: Alle Namen dafür sind vergeben.</translation>
    </message>
    <message>
        <source>The icon could not be written in %1.</source>
        <translation>Das Icon konnte nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>With %1 more icons the database would have more than %2; no icon was added.</source>
        <translation>Mit %1 weiteren Icons hätte die Datenbank mehr als %2; es wurde kein Icon hinzugefügt.</translation>
    </message>
    <message>
        <source>With %1 more icons the icons would take %2 bytes; one calculator file holds at most %3. No icon was added.</source>
        <translation>Mit %1 weiteren Icons belegten die Icons %2 Bytes; eine Rechnerdatei fasst höchstens %3. Es wurde kein Icon hinzugefügt.</translation>
    </message>
    <message>
        <source>No icon was added.</source>
        <translation>Es wurde kein Icon hinzugefügt.</translation>
    </message>
    <message>
        <source>The database has changes that &quot;Create!&quot; has not written yet.</source>
        <translation>Die Datenbank hat Änderungen, die „Erstellen!“ noch nicht geschrieben hat.</translation>
    </message>
    <message>
        <source>&amp;Create! and close</source>
        <translation>&amp;Erstellen! und schließen</translation>
    </message>
    <message>
        <source>Close &amp;without creating</source>
        <translation>Schließen &amp;ohne zu erstellen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The last run in this folder ended before &quot;Create!&quot; wrote its changes to the database &quot;%1&quot; (one icon).</source>
        <translation>Die letzte Sitzung in diesem Ordner endete, bevor „Erstellen!“ ihre Änderungen an der Datenbank „%1“ (ein Icon) geschrieben hat.</translation>
    </message>
    <message>
        <source>The last run in this folder ended before &quot;Create!&quot; wrote its changes to the database &quot;%1&quot; (%2 icons).</source>
        <translation>Die letzte Sitzung in diesem Ordner endete, bevor „Erstellen!“ ihre Änderungen an der Datenbank „%1“ (%2 Icons) geschrieben hat.</translation>
    </message>
    <message>
        <source>Restore that database as it was, or discard the changes?</source>
        <translation>Diese Datenbank wiederherstellen, wie sie war, oder die Änderungen verwerfen?</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>The copy of the database the last run left, %1, cannot be read: %2. It was removed.</source>
        <translation>Die Kopie der Datenbank, die die letzte Sitzung hinterließ, %1, kann nicht gelesen werden: %2. Sie wurde entfernt.</translation>
    </message>
    <message>
        <source>The copy that keeps the changes safe until &quot;Create!&quot; cannot be written to %1: %2.
A crash now would lose them; free some space there.</source>
        <translation>Die Kopie, die die Änderungen bis „Erstellen!“ sichert, kann nicht nach %1 geschrieben werden: %2.
Ein Absturz würde sie jetzt verlieren; schaffen Sie dort Platz.</translation>
    </message>
    <message>
        <source>%1 is a TI-89 file: the database is a TI-89 one now.</source>
        <translation>%1 ist eine TI-89-Datei: die Datenbank ist jetzt eine TI-89-Datenbank.</translation>
    </message>
    <message numerus="yes">
        <source>%1. %2: &quot;%3&quot; (%n characters)</source>
        <translation>
            <numerusform>%1. %2: &quot;%3&quot; (%n Zeichen)</numerusform>
            <numerusform>%1. %2: &quot;%3&quot; (%n Zeichen)</numerusform>
        </translation>
    </message>
    <message>
        <source>A %1 comment holds %2 characters; these are longer:</source>
        <translation>Ein %1-Kommentar fasst %2 Zeichen; diese sind länger:</translation>
    </message>
    <message>
        <source>Shorten them to %1 characters? (No goes back.)</source>
        <translation>Auf %1 Zeichen kürzen? (Nein geht zurück.)</translation>
    </message>
    <message>
        <source>Show in &amp;folder</source>
        <translation>Im &amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>The database was opened from %1.</source>
        <translation>Die Datenbank wurde aus %1 geöffnet.</translation>
    </message>
    <message>
        <source>&amp;Write over %1 too</source>
        <translation>Auch %1 &amp;überschreiben</translation>
    </message>
    <message>
        <source>%1 was not written over; it is as it was.</source>
        <translation>%1 wurde nicht überschrieben; die Datei ist unverändert.</translation>
    </message>
    <message>
        <source>Calculator file (*%1)</source>
        <translation>Rechnerdatei (*%1)</translation>
    </message>
    <message>
        <source>Create as</source>
        <translation>Erstellen als</translation>
    </message>
    <message>
        <source>The changes &quot;Create!&quot; has not written are lost: the copy that would keep them cannot be written to %1: %2.</source>
        <translation>Die Änderungen, die „Erstellen!“ nicht geschrieben hat, sind verloren: Die Kopie, die sie sichern würde, kann nicht nach %1 geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>&amp;Create! and continue</source>
        <translation>&amp;Erstellen! und weiter</translation>
    </message>
    <message>
        <source>Kestrane Icon Wizard</source>
        <translation>Kestrane-Icon-Assistent</translation>
    </message>
    <message>
        <source>No file manager opened the folder. Its path, to copy:</source>
        <translation>Kein Dateimanager hat den Ordner geöffnet. Sein Pfad zum Kopieren:</translation>
    </message>
</context>
<context>
    <name>NameWarningLine</name>
    <message>
        <source>Name warning</source>
        <translation>Hinweis zum Namen</translation>
    </message>
    <message>
        <source>No program can have this name: the shell shows this icon for none.</source>
        <translation>Kein Programm kann so heißen: Die Oberfläche zeigt das Icon für keines.</translation>
    </message>
    <message>
        <source>Icon %1 “%2” has this name: the shell takes that one, the first.</source>
        <translation>Icon %1 „%2“ heißt schon so: Die Oberfläche nimmt jenes, das erste.</translation>
    </message>
    <message>
        <source>Icon %1 “%2” has this name too: the shell takes this one, the first.</source>
        <translation>Icon %1 „%2“ heißt auch so: Die Oberfläche nimmt dieses, das erste.</translation>
    </message>
    <message>
        <source>“%1” is not one of the calculator&apos;s characters and was left out.</source>
        <translation>„%1“ ist kein Zeichen des Rechners und wurde weggelassen.</translation>
    </message>
</context>
<context>
    <name>PageWidgets</name>
    <message>
        <source>Comment (20):</source>
        <translation>Notiz (20):</translation>
    </message>
    <message>
        <source>Comment (32):</source>
        <translation>Notiz (32):</translation>
    </message>
</context>
<context>
    <name>PixelEditor</name>
    <message>
        <source>Icon pixels</source>
        <translation>Pixel des Icons</translation>
    </message>
    <message>
        <source>Draw an icon</source>
        <translation>Ein Icon zeichnen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Left button: black, right button: white</source>
        <translation>Linke Taste: schwarz, rechte Taste: weiß</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Werkzeug</translation>
    </message>
    <message>
        <source>&amp;Pencil</source>
        <translation>&amp;Stift</translation>
    </message>
    <message>
        <source>Draws pixel by pixel</source>
        <translation>Zeichnet Pixel für Pixel</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Linie</translation>
    </message>
    <message>
        <source>A straight line</source>
        <translation>Eine gerade Linie</translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation>&amp;Rechteck</translation>
    </message>
    <message>
        <source>A rectangle&apos;s outline</source>
        <translation>Der Umriss eines Rechtecks</translation>
    </message>
    <message>
        <source>Filled rec&amp;tangle</source>
        <translation>&amp;Gefülltes Rechteck</translation>
    </message>
    <message>
        <source>A filled rectangle</source>
        <translation>Ein gefülltes Rechteck</translation>
    </message>
    <message>
        <source>&amp;Fill</source>
        <translation>&amp;Füllen</translation>
    </message>
    <message>
        <source>Fills an area of one colour</source>
        <translation>Füllt eine einfarbige Fläche</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>In&amp;vert</source>
        <translation>&amp;Umkehren</translation>
    </message>
    <message>
        <source>Black turns white and white black</source>
        <translation>Schwarz wird weiß und Weiß schwarz</translation>
    </message>
    <message>
        <source>Flip &amp;horizontally</source>
        <translation>&amp;Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Mirrors left and right</source>
        <translation>Vertauscht links und rechts</translation>
    </message>
    <message>
        <source>Flip verticall&amp;y</source>
        <translation>&amp;Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Mirrors top and bottom</source>
        <translation>Vertauscht oben und unten</translation>
    </message>
    <message>
        <source>R&amp;otate</source>
        <translation>&amp;Drehen</translation>
    </message>
    <message>
        <source>A quarter turn clockwise</source>
        <translation>Eine Vierteldrehung im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Cl&amp;ear</source>
        <translation>L&amp;eeren</translation>
    </message>
    <message>
        <source>All white</source>
        <translation>Alles weiß</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>P&amp;aste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>A picture from the clipboard (Ctrl+V)</source>
        <translation>Ein Bild aus der Zwischenablage (Strg+V)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>Rückgä&amp;ngig</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Strg+Z</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Filled rectangle</source>
        <translation>Gefülltes Rechteck</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
    <message>
        <source>Pixel %1, %2</source>
        <translation>Pixel %1, %2</translation>
    </message>
    <message>
        <source>Move to the other end and press %1 again</source>
        <translation>Zum anderen Ende gehen und erneut %1 drücken</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Flip horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>The clipboard holds no picture.</source>
        <translation>Die Zwischenablage enthält kein Bild.</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Zeichenfläche</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Screen pixels for each pixel of the icon (also the wheel, Ctrl++ and Ctrl+-)</source>
        <translation>Bildschirmpixel je Pixel des Icons (auch das Mausrad, Strg++ und Strg+-)</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>Z&amp;oom:</translation>
    </message>
    <message>
        <source>Fit to &amp;window</source>
        <translation>An Fens&amp;ter anpassen</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>The largest zoom that shows the whole icon (Ctrl+0)</source>
        <translation>Der größte Zoom, der das ganze Icon zeigt (Strg+0)</translation>
    </message>
    <message>
        <source>Show &amp;grid</source>
        <translation>Gitter &amp;zeigen</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Gitter zeigen</translation>
    </message>
    <message>
        <source>Pixel under the mouse</source>
        <translation>Pixel unter der Maus</translation>
    </message>
    <message>
        <source>The icon at its own size, as the calculator shows it</source>
        <translation>Das Icon in Originalgröße, wie der Rechner es zeigt</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>Drag from one corner to the other; left button: black, right button: white</source>
        <translation>Von einer Ecke zur anderen ziehen; linke Taste: schwarz, rechte Taste: weiß</translation>
    </message>
    <message>
        <source>Era&amp;ser</source>
        <translation>Radiergu&amp;mmi</translation>
    </message>
    <message>
        <source>Draws white with either button</source>
        <translation>Zeichnet mit beiden Tasten weiß</translation>
    </message>
    <message>
        <source>Either button: white</source>
        <translation>Beide Tasten: weiß</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radiergummi</translation>
    </message>
    <message>
        <source>Ell&amp;ipse</source>
        <translation>Elli&amp;pse</translation>
    </message>
    <message>
        <source>An ellipse&apos;s outline</source>
        <translation>Der Umriss einer Ellipse</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Dis&amp;k</source>
        <translation>S&amp;cheibe</translation>
    </message>
    <message>
        <source>A filled ellipse</source>
        <translation>Eine gefüllte Ellipse</translation>
    </message>
    <message>
        <source>Filled ellipse</source>
        <translation>Gefüllte Ellipse</translation>
    </message>
    <message>
        <source>Selectio&amp;n</source>
        <translation>&amp;Auswahl</translation>
    </message>
    <message>
        <source>Selects a rectangle to move, cut, copy or delete</source>
        <translation>Wählt ein Rechteck zum Verschieben, Ausschneiden, Kopieren oder Löschen</translation>
    </message>
    <message>
        <source>Drag to select, drag the selection to move it; right button: Cut, Copy, Paste; Enter drops it</source>
        <translation>Ziehen wählt aus, Ziehen der Auswahl verschiebt sie; rechte Taste: Ausschneiden, Kopieren, Einfügen; Eingabe setzt sie ab</translation>
    </message>
    <message>
        <source>Move selection</source>
        <translation>Auswahl verschieben</translation>
    </message>
    <message>
        <source>Te&amp;xt</source>
        <translation>Te&amp;xt</translation>
    </message>
    <message>
        <source>Capitals and digits in a small pixel font</source>
        <translation>Großbuchstaben und Ziffern in einer kleinen Pixelschrift</translation>
    </message>
    <message>
        <source>Click where the text starts and type; Enter keeps it, Escape takes it back</source>
        <translation>Dort klicken, wo der Text beginnt, und tippen; Eingabe behält ihn, Esc nimmt ihn zurück</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>The selection, or else the picture, to the clipboard (Ctrl+C)</source>
        <translation>Die Auswahl, sonst das Bild, in die Zwischenablage (Strg+C)</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Delete selection</source>
        <translation>Auswahl löschen</translation>
    </message>
</context>
<context>
    <name>ProgramIcons</name>
    <message>
        <source>TI-BASIC program</source>
        <translation>TI-BASIC-Programm</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Assembly program</source>
        <translation>Assemblerprogramm</translation>
    </message>
</context>
<context>
    <name>ProgramsDialog</name>
    <message>
        <source>the TI-89</source>
        <translation>den TI-89</translation>
    </message>
    <message>
        <source>the TI-92 Plus and the Voyage 200</source>
        <translation>den TI-92 Plus und den Voyage 200</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 is too large for a calculator file.</source>
        <translation>%1 ist zu groß für eine Rechnerdatei.</translation>
    </message>
    <message>
        <source>%1 is damaged, or is no TI-89, TI-92 Plus or Voyage 200 file.</source>
        <translation>%1 ist beschädigt oder keine Datei für TI-89, TI-92 Plus oder Voyage 200.</translation>
    </message>
    <message>
        <source>&amp;List the calculator&apos;s programs</source>
        <translation>Programme des Rechners &amp;auflisten</translation>
    </message>
    <message>
        <source>From &amp;files…</source>
        <translation>Aus &amp;Dateien…</translation>
    </message>
    <message>
        <source>Add icons</source>
        <translation>Icons hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Icons for the calculator&apos;s programs</source>
        <translation>Icons für die Programme des Rechners</translation>
    </message>
    <message>
        <source>Programs</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Files not listed</source>
        <translation>Nicht aufgelistete Dateien</translation>
    </message>
    <message>
        <source>List the calculator&apos;s programs</source>
        <translation>Programme des Rechners auflisten</translation>
    </message>
    <message>
        <source>Programs from files</source>
        <translation>Programme aus Dateien</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>List the programs of the calculator (on, at its home screen) or of calculator files.</source>
        <translation>Listen Sie die Programme des Rechners (eingeschaltet, im Hauptbildschirm) oder von Rechnerdateien auf.</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>kein Name</translation>
    </message>
    <message>
        <source>name longer than 8 characters</source>
        <translation>Name länger als 8 Zeichen</translation>
    </message>
    <message>
        <source>not a name an icon can have</source>
        <translation>kein möglicher Icon-Name</translation>
    </message>
    <message>
        <source>Waiting for the calculator…</source>
        <translation>Warten auf den Rechner…</translation>
    </message>
    <message>
        <source>Not listed: the database is for %1; choose a calculator of that family.</source>
        <translation>Nicht aufgelistet: Die Datenbank ist für %1; wählen Sie einen Rechner dieser Familie.</translation>
    </message>
    <message>
        <source>Not listed: %1</source>
        <translation>Nicht aufgelistet: %1</translation>
    </message>
    <message>
        <source>Calculator programs and groups</source>
        <translation>Rechnerprogramme und -gruppen</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>%1 is for %2, and the database for %3: its programs are left out.</source>
        <translation>%1 ist für %2, die Datenbank für %3: Seine Programme werden ausgelassen.</translation>
    </message>
    <message>
        <source>has an icon</source>
        <translation>hat ein Icon</translation>
    </message>
    <message>
        <source>same name as a program above</source>
        <translation>gleicher Name wie ein Programm weiter oben</translation>
    </message>
    <message>
        <source>no icon</source>
        <translation>kein Icon</translation>
    </message>
    <message>
        <source>No program was found.</source>
        <translation>Es wurde kein Programm gefunden.</translation>
    </message>
    <message>
        <source>Every program listed has an icon, or cannot have one.</source>
        <translation>Jedes aufgelistete Programm hat ein Icon oder kann keines haben.</translation>
    </message>
    <message>
        <source>Check the programs to make icons for.</source>
        <translation>Haken Sie die Programme an, für die Icons entstehen sollen.</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
</context>
<context>
    <name>QtUserDialogs</name>
    <message>
        <source>All pictures (%1)</source>
        <translation>Alle Bilder (%1)</translation>
    </message>
    <message>
        <source>Export pictures</source>
        <translation>Bilder exportieren</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>BMP pictures (*.bmp)</source>
        <translation>BMP-Bilder (*.bmp)</translation>
    </message>
</context>
<context>
    <name>ReceiveDialog</name>
    <message>
        <source>&amp;List variables</source>
        <translation>Variablen &amp;auflisten</translation>
    </message>
    <message>
        <source>R&amp;eceive</source>
        <translation>&amp;Empfangen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Receive from calculator</source>
        <translation>Vom Rechner empfangen</translation>
    </message>
    <message>
        <source>Variables of type other</source>
        <translation>Variablen vom Typ „other“</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>List variables</source>
        <translation>Variablen auflisten</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>The calculator must be on and at its home screen.</source>
        <translation>Der Rechner muss eingeschaltet sein und den Hauptbildschirm zeigen.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Waiting for the calculator…</source>
        <translation>Warte auf den Rechner…</translation>
    </message>
    <message>
        <source>Not listed: %1</source>
        <translation>Nicht aufgelistet: %1</translation>
    </message>
    <message>
        <source>The calculator holds no variable of type &quot;other&quot;.</source>
        <translation>Der Rechner hat keine Variable vom Typ „other“.</translation>
    </message>
    <message>
        <source>Choose the database to receive.</source>
        <translation>Wählen Sie die zu empfangende Datenbank.</translation>
    </message>
    <message>
        <source>Received as %1.</source>
        <translation>Empfangen als %1.</translation>
    </message>
    <message>
        <source>Not received: %1</source>
        <translation>Nicht empfangen: %1</translation>
    </message>
    <message>
        <source>Receiving…</source>
        <translation>Empfange…</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Breche ab…</translation>
    </message>
</context>
<context>
    <name>SendDialog</name>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Send to calculator</source>
        <translation>An den Rechner senden</translation>
    </message>
    <message>
        <source>The calculator must be on and at its home screen.</source>
        <translation>Der Rechner muss eingeschaltet sein und den Hauptbildschirm zeigen.</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Waiting for the calculator…</source>
        <translation>Warten auf den Rechner…</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet…</translation>
    </message>
    <message>
        <source>The calculator has received %1.</source>
        <translation>Der Rechner hat %1 empfangen.</translation>
    </message>
    <message>
        <source>Not sent: %1</source>
        <translation>Nicht gesendet: %1</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>Erneut senden</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>the TI-89</source>
        <translation>der TI-89</translation>
    </message>
    <message>
        <source>the TI-92 Plus and Voyage 200</source>
        <translation>der TI-92 Plus und Voyage 200</translation>
    </message>
    <message>
        <source>a TI-89</source>
        <translation>ein TI-89</translation>
    </message>
    <message>
        <source>a TI-92 Plus</source>
        <translation>ein TI-92 Plus</translation>
    </message>
    <message>
        <source>a Voyage 200</source>
        <translation>ein Voyage 200</translation>
    </message>
    <message>
        <source>the file is for %1, and the calculator is %2: create the database for it first.</source>
        <translation>die Datei ist für %1, der Rechner ist %2: Erstellen Sie zuerst die Datenbank dafür.</translation>
    </message>
</context>
<context>
    <name>SetupPage</name>
    <message>
        <source>Enter the name and the type of your database:</source>
        <translation>Name und Typ Ihrer Datenbank:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>TI-&amp;92+/V200</source>
        <translation>TI-&amp;92+/V200</translation>
    </message>
    <message>
        <source>TI-&amp;89</source>
        <translation>TI-&amp;89</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Name and type of the database</source>
        <translation>Name und Typ der Datenbank</translation>
    </message>
</context>
<context>
    <name>SheetExportDialog</name>
    <message>
        <source>Export sheet</source>
        <translation>Bogen exportieren</translation>
    </message>
    <message numerus="yes">
        <source>A picture of %n icons, in the database&apos;s order.</source>
        <translation>
            <numerusform>Ein Bild mit %n Symbol, in der Reihenfolge der Datenbank.</numerusform>
            <numerusform>Ein Bild mit %n Symbolen, in der Reihenfolge der Datenbank.</numerusform>
        </translation>
    </message>
    <message>
        <source> times</source>
        <translation>-fach</translation>
    </message>
    <message>
        <source>&amp;Names below the icons</source>
        <translation>&amp;Namen unter den Symbolen</translation>
    </message>
    <message>
        <source>A sheet with names cannot be added back as it is.</source>
        <translation>Ein Bogen mit Namen lässt sich nicht unverändert wieder hinzufügen.</translation>
    </message>
    <message>
        <source>Icon &amp;size:</source>
        <translation>Symbol&amp;größe:</translation>
    </message>
    <message>
        <source>Icons in a &amp;row:</source>
        <translation>Symbole pro &amp;Reihe:</translation>
    </message>
    <message>
        <source>&amp;Export…</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SheetImportDialog</name>
    <message>
        <source>Add from sheet</source>
        <translation>Aus einem Bogen hinzufügen</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n icons in %2 columns and %3 rows.</source>
        <translation>
            <numerusform>%1: %n Symbol in %2 Spalten und %3 Reihen.</numerusform>
            <numerusform>%1: %n Symbole in %2 Spalten und %3 Reihen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Check &amp;all</source>
        <translation>&amp;Alle ankreuzen</translation>
    </message>
    <message>
        <source>Check &amp;none</source>
        <translation>&amp;Keines ankreuzen</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>%n icons checked</source>
        <translation>
            <numerusform>%n Symbol angekreuzt</numerusform>
            <numerusform>%n Symbole angekreuzt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StartPage</name>
    <message>
        <source>&amp;New Database</source>
        <translation>&amp;Neue Datenbank</translation>
    </message>
    <message>
        <source>&amp;Open Database</source>
        <translation>Datenbank ö&amp;ffnen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Recent databases</source>
        <translation>Zuletzt verwendete Datenbanken</translation>
    </message>
    <message>
        <source>Recent databases (1 to 8)</source>
        <translation>Zuletzt verwendete Datenbanken (1 bis 8)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>&amp;Recent</source>
        <translation>&amp;Zuletzt</translation>
    </message>
</context>
<context>
    <name>SummaryPage</name>
    <message>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Number of icons:</source>
        <translation>Anzahl der Icons:</translation>
    </message>
    <message>
        <source>&amp;Explore</source>
        <translation>An&amp;sehen</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Ein&amp;richten</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Vereinen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>An&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Create!</source>
        <translation>&amp;Erstellen!</translation>
    </message>
    <message>
        <source>%1 icon, %2 of %3 bytes</source>
        <translation>%1 Icon, %2 von %3 Bytes</translation>
    </message>
    <message>
        <source>%1 icons, %2 of %3 bytes</source>
        <translation>%1 Icons, %2 von %3 Bytes</translation>
    </message>
    <message>
        <source>Summary of the database</source>
        <translation>Übersicht der Datenbank</translation>
    </message>
    <message>
        <source>%1 icons, %2 of %3 bytes</source>
        <comment>no icon</comment>
        <translation>%1 Icons, %2 von %3 Bytes</translation>
    </message>
</context>
<context>
    <name>WizardMenuBar</name>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Recent databases</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Merge…</source>
        <translation>&amp;Vereinen…</translation>
    </message>
    <message>
        <source>&amp;Create!</source>
        <translation>&amp;Erstellen!</translation>
    </message>
    <message>
        <source>Create &amp;as…</source>
        <translation>Erstellen &amp;als…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Edi&amp;t</source>
        <translation>Bearbei&amp;ten</translation>
    </message>
    <message>
        <source>&amp;Add…</source>
        <translation>&amp;Anfügen…</translation>
    </message>
    <message>
        <source>&amp;Modify…</source>
        <translation>Ä&amp;ndern…</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Sort</source>
        <translation>&amp;Sortieren</translation>
    </message>
    <message>
        <source>Ca&amp;lculator</source>
        <translation>Re&amp;chner</translation>
    </message>
    <message>
        <source>Hel&amp;p</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>Ü&amp;ber %1</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>Rückgä&amp;ngig: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>Rückgä&amp;ngig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
</context>
<context>
    <name>WizardWindow</name>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Vereinen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Anfügen</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sortieren</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Icons for programs</source>
        <translation>Icons für Programme</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Shorten comments</source>
        <translation>Kommentare kürzen</translation>
    </message>
    <message>
        <source>&amp;New Database</source>
        <translation>&amp;Neue Datenbank</translation>
    </message>
    <message>
        <source>&amp;Open Database…</source>
        <translation>Datenbank ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
</context>
<context>
    <name>WorkingFolderLine</name>
    <message>
        <source>Files go to:</source>
        <translation>Speicherort:</translation>
    </message>
    <message>
        <source>Working folder</source>
        <translation>Arbeitsordner</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Open the working folder</source>
        <translation>Arbeitsordner öffnen</translation>
    </message>
</context>
</TS>

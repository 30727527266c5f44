<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Text</name>
    <message>
        <source>Конвертация RGB (ввести до загрузки)</source>
        <translation>RGB conversion (set before loading)</translation>
    </message>
    <message>
        <source>Перспективная проекция на экран ZX Spectrum 256x192</source>
        <translation>Perspective projection onto the ZX Spectrum 256x192 screen</translation>
    </message>
    <message>
        <source>Построение перспективы...</source>
        <translation>Building the perspective...</translation>
    </message>
    <message>
        <source>%1 (Edit%2); по умолчанию %3.</source>
        <translation>%1 (Edit%2); default %3.</translation>
    </message>
    <message>
        <source>%1 — «%2» (CheckBox%3)</source>
        <translation>%1 — “%2” (CheckBox%3)</translation>
    </message>
    <message>
        <source>Виды граней через запятую: %1; пустой список — ни одного; по умолчанию %2.</source>
        <translation>Face kinds, separated by commas: %1; an empty list for none; default %2.</translation>
    </message>
    <message>
        <source>Параметр --%1: «%2» — %3.</source>
        <translation>Option --%1: “%2” — %3.</translation>
    </message>
    <message>
        <source>СПИСОК</source>
        <translation>LIST</translation>
    </message>
    <message>
        <source>Конвертация RGB: положения ползунков «R», «G» и «B» (ScrollBar1, ScrollBar2, ScrollBar3), каждое от 0 до 255; по умолчанию %1,%1,%1. Их читает импорт рисунка и сравнивает с первым, вторым и третьим байтом пикселя, а в 24-битном BMP это синий, зелёный и красный.</source>
        <translation>RGB conversion: the positions of the sliders “R”, “G” and “B” (ScrollBar1, ScrollBar2, ScrollBar3), each from 0 to 255; default %1,%1,%1. The picture import reads them and compares them with the first, second and third byte of a pixel, which in a 24-bit BMP are blue, green and red.</translation>
    </message>
    <message>
        <source>Стиль листингов, для какого ассемблера или для C (стили перечислены выше); по умолчанию classic.</source>
        <translation>The style of the listings: for which assembler, or for C (the styles are listed above); default classic.</translation>
    </message>
    <message>
        <source>СТИЛЬ</source>
        <translation>STYLE</translation>
    </message>
    <message>
        <source>Писать число записей вида словом (DEFW, младший байт первым), а не байтом: для игр, что читают два байта. Без него у вида больше чем из 255 записей остаётся только младший байт числа, о чём выводится предупреждение.</source>
        <translation>Write the number of entries of a view as a word (DEFW, low byte first) rather than a byte: for games that read two bytes. Without it a view of more than 255 entries keeps only the low byte of its number, and a warning says so.</translation>
    </message>
    <message>
        <source>Рабочая папка: в ней читается «original.txt» и пишутся листинги, от неё отсчитывается относительный путь --preview. По умолчанию текущая папка.</source>
        <translation>The working folder: “original.txt” is read and the listings are written there, and a relative --preview path starts from it. Default: the current folder.</translation>
    </message>
    <message>
        <source>ПАПКА</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Сохранить изображение предпросмотра (766×574) в PNG-файл, когда все команды выполнены.</source>
        <translation>Save the preview image (766×574) as a PNG file once every command has run.</translation>
    </message>
    <message>
        <source>ФАЙЛ</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Не показывать ход построения.</source>
        <translation>Do not show the progress line.</translation>
    </message>
    <message>
        <source>render: сохранить каждый вид листинга в ПАПКА/&lt;имя вида&gt;.png (256×192), как его рисует Spectrum.</source>
        <translation>render: save each view of the listing as DIR/&lt;view name&gt;.png (256×192), as the Spectrum draws it.</translation>
    </message>
    <message>
        <source>render: сохранить все виды листинга на одном листе PNG, каждый с именем; виды перспективы — картой коридора.</source>
        <translation>render: save every view of the listing on one PNG sheet, each with its name; the perspective views as a map of the corridor.</translation>
    </message>
    <message>
        <source>Язык сообщений, справки и хода построения: %1. По умолчанию ru или язык переменной окружения KORVEL_LANG. Файлы от языка не зависят.</source>
        <translation>The language of the messages, the help and the progress line: %1. Default ru, or the language of the environment variable KORVEL_LANG. The files are the same in every language.</translation>
    </message>
    <message>
        <source>ЯЗЫК</source>
        <translation>LANG</translation>
    </message>
    <message>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Показать версию программы.</source>
        <translation>Show the version of the program.</translation>
    </message>
    <message>
        <source>Korvel без окна: те же настройки с теми же значениями по умолчанию, что в окне.
Команды выполняются по порядку в одном процессе и делят состояние, как кнопки,
нажатые одна за другой в одном окне. Параметры действуют на все команды строки,
где бы они ни стояли. Значения полей хранятся как текст и переводятся в числа,
когда команда их читает.

Команды:
</source>
        <translation>Korvel without the window: the same settings with the same defaults as in the window.
The commands run in order in one process and share state, as buttons clicked one
after another in one window do. Options hold for every command of the line,
wherever they stand. Field values are kept as text and converted into numbers
when a command reads them.

Commands:
</translation>
    </message>
    <message>
        <source>

Стили листингов (--syntax СТИЛЬ):
</source>
        <translation>

Listing styles (--syntax STYLE):
</translation>
    </message>
    <message>
        <source>
Стили ассемблеров пишут те же файлы, что classic, в Windows-1251 с CR LF;
c пишет вместо листинга ОСНОВА.c и ОСНОВА.h в UTF-8 с LF, bin — ОСНОВА.bin
и ОСНОВА.inc; ОСНОВА — имя листинга без .txt (sprites90). Байты видов во всех
стилях одни и те же.</source>
        <translation>
The assembler styles write the same files as classic, in Windows-1251 with CR LF;
c writes STEM.c and STEM.h in UTF-8 with LF in place of the listing, bin STEM.bin
and STEM.inc; STEM is the name of the listing without .txt (sprites90). The bytes
of the views are the same in every style.</translation>
    </message>
    <message>
        <source>ЧИСЛО</source>
        <translation>NUMBER</translation>
    </message>
    <message>
        <source>команда</source>
        <translation>command</translation>
    </message>
    <message>
        <source>команда...</source>
        <translation>command...</translation>
    </message>
    <message>
        <source>нужно %1</source>
        <translation>expected %1</translation>
    </message>
    <message>
        <source>
Коды выхода:
  0  все команды выполнены;
  1  ошибка в командной строке (тогда не выполняется ни одна команда)
     или в команде (выполненные до неё остаются в силе); сообщение
     «korvel-cli: …» выводится в стандартный поток ошибок.
</source>
        <translation>
Exit status:
  0  every command ran;
  1  an error in the command line (then no command runs)
     or in a command (the commands before it stay done); the message
     “korvel-cli: …” goes to standard error.
</translation>
    </message>
    <message>
        <source>не вид грани; виды: %1</source>
        <translation>not a face kind; the kinds: %1</translation>
    </message>
    <message>
        <source>нужны три целых числа от 0 до 255 через запятую</source>
        <translation>expected three integers from 0 to 255, separated by commas</translation>
    </message>
    <message>
        <source>нужно x, y или xy</source>
        <translation>expected x, y or xy</translation>
    </message>
    <message>
        <source>не стиль листинга; стили: %1</source>
        <translation>not a listing style; the styles: %1</translation>
    </message>
    <message>
        <source>Параметр -C (--directory): папки «%1» нет.</source>
        <translation>Option -C (--directory): there is no folder “%1”.</translation>
    </message>
    <message>
        <source>Виды листинга</source>
        <translation>Views of a listing</translation>
    </message>
    <message>
        <source>Просмотр на Spectrum</source>
        <translation>Viewer on the Spectrum</translation>
    </message>
    <message>
        <source>ЛИСТИНГ ФАЙЛ</source>
        <translation>LISTING FILE</translation>
    </message>
    <message>
        <source>Не задано ни одной команды. Команды: %1.</source>
        <translation>No command given. The commands: %1.</translation>
    </message>
    <message>
        <source>После команды «%1» нужен файл рисунка.</source>
        <translation>The command “%1” needs a picture file after it.</translation>
    </message>
    <message>
        <source>После команды «%1» нужен файл листинга.</source>
        <translation>The command “%1” needs a listing file after it.</translation>
    </message>
    <message>
        <source>После команды «%1» нужны файл листинга и файл для Spectrum (%2).</source>
        <translation>The command “%1” needs a listing file and a file for the Spectrum (%2) after it.</translation>
    </message>
    <message>
        <source>Неизвестная команда «%1». Команды: %2.</source>
        <translation>Unknown command “%1”. The commands: %2.</translation>
    </message>
    <message>
        <source>  %1  кнопка «%2», пишет «%3»</source>
        <translation>  %1  button “%2”, writes “%3”</translation>
    </message>
    <message>
        <source>  %1  кнопка «%2»: точки рисунка пишет
                 в «%3», размеры грани — в поля, затем выполняет source.
                 Рисунок — BMP, PNG, GIF, JPEG, PBM/PGM/PPM, TIFF, WebP или TGA:
                 формат узнаётся по содержимому файла, TGA — по расширению .tga;
                 точка с альфой меньше 128 — фон (в BMP альфа не учитывается)</source>
        <translation>  %1  button “%2”: writes the points of the picture
                 to “%3” and the face size into the fields, then runs source.
                 The picture is a BMP, PNG, GIF, JPEG, PBM/PGM/PPM, TIFF, WebP or TGA:
                 the format is told by the contents of the file, TGA by the extension .tga;
                 a pixel with alpha below 128 is background (a BMP&apos;s alpha is not read)</translation>
    </message>
    <message>
        <source>  %1  читает листинг ФАЙЛ и рисует его виды, как Spectrum: --views, --sheet, --mirror</source>
        <translation>  %1  reads the listing FILE and draws its views as the Spectrum does: --views, --sheet, --mirror</translation>
    </message>
    <message>
        <source>  %1  пишет в ФАЙЛ ленту или снимок 48K (%2, по расширению), который показывает виды ЛИСТИНГ на Spectrum: P/8, O/5 — следующий и предыдущий, SPACE — все, N — имя</source>
        <translation>  %1  writes to FILE a tape or a 48K snapshot (%2, by the extension) that shows the views of LISTING on the Spectrum: P/8, O/5 — next and previous, SPACE — all, N — the name</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1».</source>
        <translation>Could not create the folder “%1”.</translation>
    </message>
    <message>
        <source>Файл «%1»: формат для Spectrum узнаётся по расширению, а это расширение не из известных: %2.</source>
        <translation>File “%1”: the format for the Spectrum is told by the extension, and this extension is none of the known ones: %2.</translation>
    </message>
    <message>
        <source>вид %1 из %2</source>
        <translation>view %1 of %2</translation>
    </message>
    <message>
        <source>Уровней в глубину</source>
        <translation>Levels deep</translation>
    </message>
    <message>
        <source>Уровней в ширину</source>
        <translation>Levels wide</translation>
    </message>
    <message>
        <source>Желаемая ширина грани</source>
        <translation>Desired face width</translation>
    </message>
    <message>
        <source>Смещение по оси Z</source>
        <translation>Offset along Z</translation>
    </message>
    <message>
        <source>Ширина спрайта грани в файле</source>
        <translation>Face sprite width in file</translation>
    </message>
    <message>
        <source>Высота спрайта грани в файле</source>
        <translation>Face sprite height in file</translation>
    </message>
    <message>
        <source>Желаемая высота грани</source>
        <translation>Desired face height</translation>
    </message>
    <message>
        <source>Коэффициент глубины</source>
        <translation>Depth coefficient</translation>
    </message>
    <message>
        <source>Смещение по оси X</source>
        <translation>Offset along X</translation>
    </message>
    <message>
        <source>Смещение по оси Y</source>
        <translation>Offset along Y</translation>
    </message>
    <message>
        <source>Сократить спрайты, симметричные оси X</source>
        <translation>Reduce sprites symmetric about the X axis</translation>
    </message>
    <message>
        <source>Сократить спрайты, симметричные оси Y</source>
        <translation>Reduce sprites symmetric about the Y axis</translation>
    </message>
    <message>
        <source>Показать сетку знакомест</source>
        <translation>Show the character cell grid</translation>
    </message>
    <message>
        <source>Включать байт атрибутов в спрайты</source>
        <translation>Include the attribute byte in sprites</translation>
    </message>
    <message>
        <source>Сократить спрайты, симметричные осям X и Y</source>
        <translation>Reduce sprites symmetric about both X and Y axes</translation>
    </message>
    <message>
        <source>Инвертировать байты изображения</source>
        <translation>Invert the image bytes</translation>
    </message>
    <message>
        <source>Боковые грани</source>
        <translation>Side faces</translation>
    </message>
    <message>
        <source>Гориз. координаты спрайтов с 0</source>
        <translation>Horiz. sprite coordinates from 0</translation>
    </message>
    <message>
        <source>Вертик. координаты спрайтов с 0</source>
        <translation>Vert. sprite coordinates from 0</translation>
    </message>
    <message>
        <source>Передние грани</source>
        <translation>Front faces</translation>
    </message>
    <message>
        <source>Верхние грани</source>
        <translation>Top faces</translation>
    </message>
    <message>
        <source>Нижние грани</source>
        <translation>Bottom faces</translation>
    </message>
    <message>
        <source>Исходная грань</source>
        <translation>Source face</translation>
    </message>
    <message>
        <source>Перспектива 90 градусов</source>
        <translation>Perspective 90 degrees</translation>
    </message>
    <message>
        <source>Перспектива 45 градусов</source>
        <translation>Perspective 45 degrees</translation>
    </message>
    <message>
        <source>Загрузить грань из bmp-файла</source>
        <translation>Load face from BMP file</translation>
    </message>
    <message>
        <source>не хватает памяти</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>внутренняя ошибка: %1</source>
        <translation>internal error: %1</translation>
    </message>
    <message>
        <source>ru или en</source>
        <translation>ru or en</translation>
    </message>
    <message>
        <source>Переменная окружения KORVEL_LANG: «%1» — не язык (нужно %2); тексты остаются русскими.</source>
        <translation>The environment variable KORVEL_LANG: “%1” names no language (expected %2); the texts stay Russian.</translation>
    </message>
    <message>
        <source>Поле «%1»: «%2» — %3.</source>
        <translation>Field “%1”: “%2” — %3.</translation>
    </message>
    <message>
        <source>число вне пределов от -2147483648 до 2147483647</source>
        <translation>a number outside -2147483648 to 2147483647</translation>
    </message>
    <message>
        <source>не целое число</source>
        <translation>not an integer</translation>
    </message>
    <message>
        <source>не число</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>Не удалось открыть файл «%1»: %2.</source>
        <translation>Could not open the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось создать файл «%1»: %2.</source>
        <translation>Could not create the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2.</source>
        <translation>Could not write the file “%1”: %2.</translation>
    </message>
    <message>
        <source>%1: предупреждение: %2</source>
        <translation>%1: warning: %2</translation>
    </message>
    <message>
        <source>В файле «%1» нет ни одной точки грани (записи вида «p»).</source>
        <translation>The file “%1” holds no point of a face (no record of kind “p”).</translation>
    </message>
    <message>
        <source>Вид «%1»: записей %2, а однобайтный счётчик вмещает не больше 255 — игра прочтёт %3 и нарисует только первые %3.</source>
        <translation>View “%1”: %2 entries, but a one-byte count holds at most 255 — a game will read %3 and draw only the first %3.</translation>
    </message>
    <message>
        <source>; Qt читает только TGA версии 2.0, с подписью TRUEVISION-XFILE в конце</source>
        <translation>; Qt reads only TGA of version 2.0, with the signature TRUEVISION-XFILE at its end</translation>
    </message>
    <message>
        <source>Файл «%1» не читается как рисунок %2: %3%4.</source>
        <translation>The file “%1” does not read as a %2 picture: %3%4.</translation>
    </message>
    <message>
        <source>Рисунок «%1» размером %2×%3 (%4 точек) больше предела в %5 точек.</source>
        <translation>The picture “%1” of %2×%3 (%4 pixels) is larger than the limit of %5 pixels.</translation>
    </message>
    <message>
        <source>заголовок не распознан (это не BMP, заголовок повреждён или точки хранятся неизвестным способом)</source>
        <translation>the header is not recognised (this is no BMP, the header is damaged, or the pixels are stored in an unknown way)</translation>
    </message>
    <message>
        <source>Файл «%1» не читается как рисунок: его формат не распознан. Принимаются рисунки %2 (TGA — по расширению .tga).</source>
        <translation>The file “%1” does not read as a picture: its format is not recognised. Accepted are the pictures %2 (TGA by the extension .tga).</translation>
    </message>
    <message>
        <source>Файл «%1» — рисунок %2, а этот формат Qt здесь не читает: нужен пакет qt6-image-formats-plugins.</source>
        <translation>The file “%1” is a %2 picture, and Qt does not read that format here: it needs the package qt6-image-formats-plugins.</translation>
    </message>
    <message>
        <source>заголовок не распознан (он повреждён или точки хранятся неизвестным способом)</source>
        <translation>the header is not recognised (it is damaged, or the pixels are stored in an unknown way)</translation>
    </message>
    <message>
        <source>файл обрывается раньше конца данных рисунка</source>
        <translation>the file ends before the end of the picture data</translation>
    </message>
    <message>
        <source>данные рисунка повреждены или обрываются</source>
        <translation>the picture data are damaged or cut short</translation>
    </message>
    <message>
        <source>Грань слишком велика: координаты её точек не помещаются в 32-битное целое. Проверьте поля «%1», «%2», «%3» и «%4».</source>
        <translation>The face is too large: the coordinates of its points do not fit in a 32-bit integer. Check the fields “%1”, “%2”, “%3” and “%4”.</translation>
    </message>
    <message>
        <source>Недопустимая операция 0/0: поля «%1» и «%2» равны 0.</source>
        <translation>Invalid operation 0/0: the fields “%1” and “%2” are 0.</translation>
    </message>
    <message>
        <source>Деление на ноль: поле «%1» равно 0.</source>
        <translation>Division by zero: the field “%1” is 0.</translation>
    </message>
    <message>
        <source>%1: все точки грани после масштабирования лежат в одной строке%2 (файл «%3»).</source>
        <translation>%1: after scaling, every point of the face lies in one row%2 (file “%3”).</translation>
    </message>
    <message>
        <source>Недопустимая операция 0/0</source>
        <translation>Invalid operation 0/0</translation>
    </message>
    <message>
        <source>Деление на ноль</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source> и одном столбце</source>
        <translation> and one column</translation>
    </message>
    <message>
        <source>Грань из %1 точек на отмеченных видах граней даёт %2 точек — больше предела в %3.</source>
        <translation>A face of %1 points gives %2 points on the ticked face kinds — more than the limit of %3.</translation>
    </message>
    <message>
        <source>. Загрузите грань из рисунка BMP (кнопка «%1», в korvel-cli команда import) или положите файл «%2» в папку «%3»</source>
        <translation>. Load a face from a BMP picture (the button “%1”, in korvel-cli the command import) or put a file “%2” into the folder “%3”</translation>
    </message>
    <message>
        <source>Файл «%1» содержит больше %2 записей: столько точек не помещается.</source>
        <translation>The file “%1” holds more than %2 records: that many points do not fit.</translation>
    </message>
    <message>
        <source>Файл «%1», строка %2: «%3» — %4.</source>
        <translation>File “%1”, line %2: “%3” — %4.</translation>
    </message>
    <message>
        <source>число вне пределов 32-битного целого</source>
        <translation>a number outside a 32-bit integer</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>а строка пуста</source>
        <translation>but the line is empty</translation>
    </message>
    <message>
        <source>а в ней </source>
        <translation>but it holds </translation>
    </message>
    <message>
        <source>после %1 вида «%2» ожидалась пустая строка, %3</source>
        <translation>an empty line was expected after %1 of view “%2”, %3</translation>
    </message>
    <message>
        <source>после строки «; всего: N байт» ничего не должно быть, %1</source>
        <translation>nothing may follow the line “; всего: N байт”, %1</translation>
    </message>
    <message>
        <source>файл кончился, а ожидалась строка «; всего: N байт»</source>
        <translation>the file ended where the line “; всего: N байт” was expected</translation>
    </message>
    <message>
        <source>файл кончился, а ожидалась запись %1 из %2 вида «%3»</source>
        <translation>the file ended where entry %1 of %2 of view “%3” was expected</translation>
    </message>
    <message>
        <source>файл кончился, а ожидалась пустая строка после записей вида «%1»</source>
        <translation>the file ended where an empty line after the entries of view “%1” was expected</translation>
    </message>
    <message>
        <source>двоичные данные (байт 0x%1), а листинг — текст</source>
        <translation>binary data (byte 0x%1), but a listing is text</translation>
    </message>
    <message>
        <source>ожидалась строка «; всего: N байт» в кодировке Windows-1251, %1</source>
        <translation>the line “; всего: N байт” in Windows-1251 was expected, %1</translation>
    </message>
    <message>
        <source>ожидалось имя вида (буквы, цифры и «_», первой не цифра) или строка «; всего: N байт», %1</source>
        <translation>the name of a view (letters, digits and “_”, not a digit first) or the line “; всего: N байт” was expected, %1</translation>
    </message>
    <message>
        <source>вид «%1» уже есть в строке %2</source>
        <translation>view “%1” is already on line %2</translation>
    </message>
    <message>
        <source>запись %1 из %2 вида «%3»</source>
        <translation>entry %1 of %2 of view “%3”</translation>
    </message>
    <message>
        <source>ожидалась %1, «DEFB класс+строка,столбец, 8 байт», %2</source>
        <translation>%1 was expected, “DEFB class+row,column, 8 bytes”, %2</translation>
    </message>
    <message>
        <source>%1: значений %2, а нужно 10 (класс+строка, столбец, 8 байт) или 11 (с атрибутом)</source>
        <translation>%1: %2 values, but it needs 10 (class+row, column, 8 bytes) or 11 (with an attribute)</translation>
    </message>
    <message>
        <source>%1: значений %2, а в первой записи листинга (строка %3) — %4; атрибут есть либо у всех записей, либо ни у одной</source>
        <translation>%1: %2 values, but the first entry of the listing (line %3) has %4; either every entry has an attribute or none has</translation>
    </message>
    <message>
        <source>%1: первое значение %2 должно быть «класс+строка», например «128+5»</source>
        <translation>%1: the first value %2 must be “class+row”, such as “128+5”</translation>
    </message>
    <message>
        <source>%1: класс %2, а бывает 64, 128 или 192</source>
        <translation>%1: class %2, but a class is 64, 128 or 192</translation>
    </message>
    <message>
        <source>%1: строка экрана %2 больше %3</source>
        <translation>%1: screen row %2 is greater than %3</translation>
    </message>
    <message>
        <source>столбец</source>
        <translation>column</translation>
    </message>
    <message>
        <source>атрибут</source>
        <translation>attribute</translation>
    </message>
    <message>
        <source>байт %1</source>
        <translation>byte %1</translation>
    </message>
    <message>
        <source>%1: %2 — %3, не десятичное число</source>
        <translation>%1: %2 — %3, not a decimal number</translation>
    </message>
    <message>
        <source>%1: %2 — %3, больше %4</source>
        <translation>%1: %2 — %3, greater than %4</translation>
    </message>
    <message>
        <source>счётчика 0</source>
        <translation>the count 0</translation>
    </message>
    <message>
        <source>%1-й записи</source>
        <translation>entry %1</translation>
    </message>
    <message>
        <source>Листинг «%1», строка %2: %3.</source>
        <translation>Listing “%1”, line %2: %3.</translation>
    </message>
    <message>
        <source>Лист видов %1 × %2 пикселей слишком велик для одной картинки.</source>
        <translation>A sheet of views of %1 × %2 pixels is too large for one picture.</translation>
    </message>
    <message>
        <source>листинг, как его пишет окно: pasmo</source>
        <translation>the listing as the window writes it: pasmo</translation>
    </message>
    <message>
        <source>имена — метки с начала строки, DEFB с отступом</source>
        <translation>names as labels at the start of the line, DEFB indented</translation>
    </message>
    <message>
        <source>имена с двоеточием: z80asm, GNU as</source>
        <translation>names with a colon: z80asm, GNU as</translation>
    </message>
    <message>
        <source>имена с двоеточием, строки .byte: GNU as (z80-unknown-coff-as)</source>
        <translation>names with a colon, .byte lines: GNU as (z80-unknown-coff-as)</translation>
    </message>
    <message>
        <source>ассемблер SDCC (sdasz80): .area _CODE, метки _ИМЯ::, строки .db</source>
        <translation>the assembler of SDCC (sdasz80): .area _CODE, labels _NAME::, .db lines</translation>
    </message>
    <message>
        <source>исходник C ОСНОВА.c, массив на вид, и заголовок ОСНОВА.h</source>
        <translation>C source STEM.c, an array a view, and the header STEM.h</translation>
    </message>
    <message>
        <source>собранные байты ОСНОВА.bin и смещения видов ОСНОВА.inc</source>
        <translation>the assembled bytes STEM.bin and the offsets of the views STEM.inc</translation>
    </message>
    <message>
        <source>libspectrum не смогла %1: %2.</source>
        <translation>libspectrum could not %1: %2.</translation>
    </message>
    <message>
        <source>записать ленту</source>
        <translation>write the tape</translation>
    </message>
    <message>
        <source>записать снимок</source>
        <translation>write the snapshot</translation>
    </message>
    <message>
        <source>libspectrum не смогла записать снимок без потерь.</source>
        <translation>libspectrum could not write the snapshot without loss.</translation>
    </message>
    <message>
        <source>В листинге «%1» нет ни одного вида: Spectrum нечего показать.</source>
        <translation>The listing “%1” holds no view: the Spectrum has nothing to show.</translation>
    </message>
    <message>
        <source>Листинг «%1» не помещается в память Spectrum: просмотрщику с его видами нужно %2 байт (из них %3 — байты листинга), а от адреса %4 до конца памяти свободно %5.</source>
        <translation>The listing “%1” does not fit in the memory of the Spectrum: the viewer with its views needs %2 bytes (%3 of them the bytes of the listing), but from address %4 to the end of memory %5 are free.</translation>
    </message>
    <message>
        <source>Байт атрибутов в каждой записи, свой для каждого уровня глубины: числа от 0 до 255 через запятую — для уровня 1 прямого набора (ряда 1 диагонального и исходной грани), уровня 2 и так далее, последнее — для всех дальше; fade — 56,57,58,59,60,61: на белой бумаге чернила чёрные вблизи, затем синие, красные, пурпурные, зелёные, голубые.</source>
        <translation>An attribute byte in every entry, one for each depth level: numbers from 0 to 255 separated by commas — for level 1 of the straight set (row 1 of the diagonal set, and the source view), level 2 and so on, the last for every deeper one; fade is 56,57,58,59,60,61: on white paper, the ink black near, then blue, red, magenta, green, cyan.</translation>
    </message>
    <message>
        <source>нужны числа от 0 до 255 через запятую или fade</source>
        <translation>expected integers from 0 to 255 separated by commas, or fade</translation>
    </message>
    <message>
        <source>Выполнив команды, ждать и выполнять всю строку заново, с начального состояния, когда меняется файл, который она читает и не пишет: рисунок import, «original.txt», листинг render или spectrum, листинги и карта scene. О каждом запуске — строка со временем и итогом; ошибка не прерывает ожидания. Ctrl-C или SIGTERM завершает программу с кодом 0, не оставляя недописанных файлов.</source>
        <translation>Having run the commands, wait, and run the whole line again, from the starting state, whenever a file that it reads and does not write changes: the picture of import, “original.txt”, the listing of render or spectrum, the listings and the map of scene. Every run is reported in a line with the time and the outcome; an error does not end the waiting. Ctrl-C or SIGTERM ends the program with status 0, leaving no half-written file.</translation>
    </message>
    <message>
        <source>Не удалось приготовиться к сигналам остановки: %1.</source>
        <translation>Could not prepare for the stop signals: %1.</translation>
    </message>
    <message>
        <source>слежу за файлами %1; Ctrl-C — выход</source>
        <translation>watching the files %1; Ctrl-C to stop</translation>
    </message>
    <message>
        <source>%1 выполнено за %2 мс, жду изменений</source>
        <translation>%1 done in %2 ms, waiting for changes</translation>
    </message>
    <message>
        <source>%1 ошибка, жду изменений</source>
        <translation>%1 failed, waiting for changes</translation>
    </message>
    <message>
        <source>Грани без просветов: каждая точка грани означает кусок грани, который покрывает её пиксель рисунка, и вид ставит ещё каждый пиксель экрана, крест центра которого задевает проекцию такого куска. Без него каждая точка проецируется сама по себе, и увеличенная перспективой грань распадается на точки.</source>
        <translation>Faces without gaps: each point of a face stands for the piece of the face its picture pixel covers, and a view also sets every screen pixel whose centre cross meets the projection of such a piece. Without it each point is projected on its own, and a face the perspective magnifies falls apart into dots.</translation>
    </message>
    <message>
        <source>файл кончился, а ожидалась строка %1 с числом записей вида «%2»</source>
        <translation>the file ended where the line %1 with the number of entries of view “%2” was expected</translation>
    </message>
    <message>
        <source>ожидалась строка %1 с числом записей вида «%2», %3</source>
        <translation>the line %1 with the number of entries of view “%2” was expected, %3</translation>
    </message>
    <message>
        <source>число записей вида «%1» записано через %2, а в первом счётчике листинга (строка %3) — через %4; счётчики листинга либо все DEFB, либо все DEFW</source>
        <translation>the number of entries of view “%1” is written with %2, but the listing’s first count (line %3) with %4; a listing’s counts are either all DEFB or all DEFW</translation>
    </message>
    <message>
        <source>«DEFB N» или «DEFW N»</source>
        <translation>“DEFB N” or “DEFW N”</translation>
    </message>
    <message>
        <source>«%1 N»</source>
        <translation>“%1 N”</translation>
    </message>
    <message>
        <source>в карте нет ни одной клетки</source>
        <translation>the map has no square at all</translation>
    </message>
    <message>
        <source>файл кончился, а начальной клетки («^», «&gt;», «v» или «&lt;») в карте нет</source>
        <translation>the file ended, and the map has no start square (“^”, “&gt;”, “v” or “&lt;”)</translation>
    </message>
    <message>
        <source>карта шире %1 клеток</source>
        <translation>the map is wider than %1 squares</translation>
    </message>
    <message>
        <source>в карте больше %1 строк</source>
        <translation>the map has more than %1 lines</translation>
    </message>
    <message>
        <source>вторая начальная клетка, а первая — в строке %1, столбце %2</source>
        <translation>a second start square; the first is at line %1, column %2</translation>
    </message>
    <message>
        <source>символ «%1» — не клетка карты (%2)</source>
        <translation>the character “%1” is not a square of a map (%2)</translation>
    </message>
    <message>
        <source>байт 0x%1 — не клетка карты (%2)</source>
        <translation>the byte 0x%1 is not a square of a map (%2)</translation>
    </message>
    <message>
        <source>Карта «%1», строка %2, столбец %3: %4.</source>
        <translation>Map “%1”, line %2, column %3: %4.</translation>
    </message>
    <message>
        <source>ЛИСТИНГ</source>
        <translation>LISTING</translation>
    </message>
    <message>
        <source>scene: сохранить кадр (256×192), как его рисует игра, в PNG-файл.</source>
        <translation>scene: save the frame (256×192) as a game draws it into a PNG file.</translation>
    </message>
    <message>
        <source>нужны два целых числа через запятую: столбец X и строка Y карты</source>
        <translation>two whole numbers separated by a comma are needed: the map&apos;s column X and line Y</translation>
    </message>
    <message>
        <source>нужно n, ne, e, se, s, sw, w или nw</source>
        <translation>n, ne, e, se, s, sw, w or nw is needed</translation>
    </message>
    <message>
        <source>нужно replace или or</source>
        <translation>replace or or is needed</translation>
    </message>
    <message>
        <source>Кадр лабиринта</source>
        <translation>Maze frame</translation>
    </message>
    <message>
        <source>Параметры --views и --sheet относятся к команде «%1», а её в строке нет.</source>
        <translation>The options --views and --sheet belong to the command “%1”, which is not on the line.</translation>
    </message>
    <message>
        <source>Параметр %1 относится к команде «%2», а её в строке нет.</source>
        <translation>The option %1 belongs to the command “%2”, which is not on the line.</translation>
    </message>
    <message>
        <source>Параметр --at: «%1» — клетка вне карты «%2» (%3 × %4 клеток, столбцы и строки от 0).</source>
        <translation>Option --at: “%1” — a square outside the map “%2” (%3 × %4 squares, columns and lines from 0).</translation>
    </message>
    <message>
        <source>Параметр --at: «%1» — на этой клетке карты «%2» стена.</source>
        <translation>Option --at: “%1” — that square of the map “%2” is a wall.</translation>
    </message>
    <message>
        <source>Команде «%1» нужна карта лабиринта: --map ФАЙЛ.</source>
        <translation>The command “%1” needs the maze&apos;s map: --map FILE.</translation>
    </message>
    <message>
        <source>Команде «%1» нужен файл для кадра: --frame ФАЙЛ.png.</source>
        <translation>The command “%1” needs a file for the frame: --frame FILE.png.</translation>
    </message>
    <message>
        <source>Параметр --mirror: «%1» — в лабиринте прямой набор дорисовывается только через средний столбец экрана (y), а диагональный не дорисовывается никогда.</source>
        <translation>Option --mirror: “%1” — in a maze the straight set is completed only across the screen&apos;s middle column (y), and the diagonal set never.</translation>
    </message>
    <message>
        <source>Параметр --facing: «%1» — диагональное направление, для него нужен диагональный листинг: --diagonal-set ЛИСТИНГ.</source>
        <translation>Option --facing: “%1” — a diagonal facing, which needs the diagonal listing: --diagonal-set LISTING.</translation>
    </message>
    <message>
        <source>НАПРАВЛЕНИЕ</source>
        <translation>FACING</translation>
    </message>
    <message>
        <source>scene, maze: клетка игрока (в maze — с неё начинается путь), столбец X и строка Y карты от 0; по умолчанию начальная клетка карты.</source>
        <translation>scene, maze: the player&apos;s square (for maze, where the walk starts), the map&apos;s column X and line Y from 0; by default the map&apos;s start square.</translation>
    </message>
    <message>
        <source>scene, maze: куда смотрит игрок: n, ne, e, se, s, sw, w или nw (север, северо-восток и так далее по часовой стрелке); диагональные направления — с --diagonal-set; по умолчанию направление начальной клетки карты.</source>
        <translation>scene, maze: the way the player faces: n, ne, e, se, s, sw, w or nw (north, north-east and so on clockwise); the diagonal facings need --diagonal-set; by default the facing of the map&apos;s start square.</translation>
    </message>
    <message>
        <source>Лабиринт на Spectrum</source>
        <translation>Maze on the Spectrum</translation>
    </message>
    <message>
        <source>Параметр %1 относится к командам «%2» и «%3», а их в строке нет.</source>
        <translation>The option %1 belongs to the commands “%2” and “%3”, neither of which is on the line.</translation>
    </message>
    <message>
        <source>Лабиринт с листингом «%1» не помещается в память Spectrum: программе с отрисовкой кадра нужно %2 байт, буферу кадра %3, карте %4, указателю видов %5, байтам листингов %6 — всего %7, а от адреса %8 до конца памяти свободно %9.</source>
        <translation>The maze with the listing “%1” does not fit the Spectrum&apos;s memory: the program with the frame renderer needs %2 bytes, the frame buffer %3, the map %4, the index of the views %5, the listings&apos; bytes %6 — %7 in all, and from address %8 to the end of memory %9 are free.</translation>
    </message>
    <message>
        <source>нужно outline или entries</source>
        <translation>outline or entries is needed</translation>
    </message>
    <message>
        <source>Чтобы игра рисовала вид целиком, запишите листинг с --wide-counts.</source>
        <translation>For the game to draw the whole view, write the listing with --wide-counts.</translation>
    </message>
    <message>
        <source>нужно БУКВА:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]: буква стен грани в карте, её прямой листинг и, если нужен, диагональный</source>
        <translation>expected LETTER:STRAIGHT[:DIAGONAL]: the letter of the face&apos;s walls in the map, its straight listing and, if needed, its diagonal one</translation>
    </message>
    <message>
        <source>«%1» не заглавная латинская буква от A до Z</source>
        <translation>“%1” is not a capital Latin letter from A to Z</translation>
    </message>
    <message>
        <source>грань «%1» уже задана другим --wall</source>
        <translation>the face “%1” is already given by another --wall</translation>
    </message>
    <message>
        <source>  %1  рисует в --frame кадр лабиринта --map, как его рисует игра: виды прямого
                 набора ЛИСТИНГ (и диагонального --diagonal-set) для клеток со стенами
                 перед игроком, стены других граней — видами их листингов --wall;
                 --at, --facing, --edges, --cover, --mirror y</source>
        <translation>  %1  draws into --frame the frame of the maze --map as a game draws it: the views
                 of the straight set LISTING (and the diagonal --diagonal-set) for the
                 wall squares ahead of the player, the walls of other faces with the
                 views of their --wall listings; --at, --facing, --edges, --cover, --mirror y</translation>
    </message>
    <message>
        <source>БУКВА:ЛИСТИНГИ</source>
        <translation>LETTER:LISTINGS</translation>
    </message>
    <message>
        <source>Листинг «%1» (--wall %2): его виды %3… стоят на другой сетке уровней и мест, чем виды листинга «%4»: вид «%5» есть только в «%6».</source>
        <translation>Listing “%1” (--wall %2): its views %3… stand on another grid of levels and positions than the views of the listing “%4”: the view “%5” is only in “%6”.</translation>
    </message>
    <message>
        <source>Параметр --facing: «%1» — диагональное направление, для него нужен диагональный листинг каждой грани, а у грани «%2» его нет: --wall %2:ПРЯМОЙ:ДИАГОНАЛЬНЫЙ.</source>
        <translation>Option --facing: “%1” — a diagonal facing, which needs the diagonal listing of every face, and the face “%2” has none: --wall %2:STRAIGHT:DIAGONAL.</translation>
    </message>
    <message>
        <source>стена грани «%1», а листинга этой грани нет: --wall %1:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]</source>
        <translation>a wall of the face “%1”, but no listing of that face is given: --wall %1:STRAIGHT[:DIAGONAL]</translation>
    </message>
    <message>
        <source>стена «#», стена другой грани — заглавная латинская буква от «A» до «Z», пол «.» или пробел, начало «^», «&gt;», «v» или «&lt;»</source>
        <translation>a wall “#”, a wall of another face: a capital Latin letter from “A” to “Z”, a floor “.” or a blank, a start “^”, “&gt;”, “v” or “&lt;”</translation>
    </message>
    <message>
        <source>Буфер кадра должен начинаться с адреса, кратного 256, а --buffer %1.</source>
        <translation>The frame buffer must start at an address that is a multiple of 256, and --buffer is %1.</translation>
    </message>
    <message>
        <source>Буфер кадра (%1 байт) от адреса %2 не помещается между системными переменными (до адреса %3) и концом памяти (65535).</source>
        <translation>The frame buffer (%1 bytes) from address %2 does not fit between the system variables (up to address %3) and the end of memory (65535).</translation>
    </message>
    <message>
        <source>При --edges or номер страницы, с которой начинается каждая треть буфера кадра, должен иметь бит 5 (страницы 20h–3Fh, 60h–7Fh, A0h–BFh, E0h–FFh), а у буфера от адреса %1 это страницы %2.</source>
        <translation>With --edges or the number of the page each third of the frame buffer starts on must have bit 5 set (pages 20h–3Fh, 60h–7Fh, A0h–BFh, E0h–FFh); a buffer from address %1 starts them on pages %2.</translation>
    </message>
    <message>
        <source>Движок не может начинаться с адреса %1: до адреса %2 лежат ПЗУ, экран и системные переменные.</source>
        <translation>The engine cannot start at address %1: the ROM, the screen and the system variables lie up to address %2.</translation>
    </message>
    <message>
        <source>Движок от адреса %1 попадает в буфер кадра (от %2 до %3).</source>
        <translation>The engine from address %1 falls into the frame buffer (from %2 to %3).</translation>
    </message>
    <message>
        <source>Движок с листингом «%1» не помещается: таблице входов нужно %2 байт, таблицам кадров %3, коду %4, рабочим таблицам %5 (со страницей, с которой они начинаются) — всего %6, а от адреса %7 до %8 свободно %9.</source>
        <translation>The engine with the listing “%1” does not fit: the table of entries needs %2 bytes, the frame tables %3, the code %4, the work tables %5 (with the page they start on) — %6 in all, and from address %7 to %8 there are %9 free.</translation>
    </message>
    <message>
        <source>нужен адрес от 0 до 65535, десятичный или шестнадцатеричный после 0x</source>
        <translation>an address from 0 to 65535 is needed, decimal or hexadecimal after 0x</translation>
    </message>
    <message>
        <source>Движок для игры</source>
        <translation>Engine for a game</translation>
    </message>
    <message>
        <source>После команды «%1» нужны файл листинга и папка.</source>
        <translation>The command “%1” needs a listing file and a folder after it.</translation>
    </message>
    <message>
        <source>ЛИСТИНГ ПАПКА</source>
        <translation>LISTING FOLDER</translation>
    </message>
    <message>
        <source>Карты «%1» и «%2» легли бы в один файл «%3».</source>
        <translation>The maps “%1” and “%2” would go into one file “%3”.</translation>
    </message>
    <message>
        <source>Не удалось создать папку «%1»: %2.</source>
        <translation>Could not make the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>АДРЕС</source>
        <translation>ADDRESS</translation>
    </message>
    <message>
        <source>render, scene, maze, engine: дорисовать сокращённый листинг зеркально, как игра: x — строки 0–11 в 23–0 (--reduce-x), y — столбцы 0–15 в 31–16 (--reduce-y), xy — оба. В кадре лабиринта только y, и только прямой набор: вид R — отражение вида L того же уровня и места, вид F дорисовывается сам.</source>
        <translation>render, scene, maze, engine: complete a reduced listing by mirroring, as a game does: x — rows 0–11 into 23–0 (--reduce-x), y — columns 0–15 into 31–16 (--reduce-y), xy — both. A maze&apos;s frame takes y only, for the straight set only: a view R is the mirror image of the view L of the same level and place, a view F completes itself.</translation>
    </message>
    <message>
        <source>Параметр --mirror относится к командам «%1», «%2», «%3» и «%4», а их в строке нет.</source>
        <translation>The option --mirror belongs to the commands “%1”, “%2”, “%3” and “%4”, none of which is on the line.</translation>
    </message>
    <message>
        <source>scene, maze, engine: карта лабиринта, текст: строка файла — ряд клеток с севера на юг, «#» стена, заглавная латинская буква от «A» до «Z» — стена другой грани (её листинги даёт --wall), «.» или пробел пол, одна начальная клетка «^», «&gt;», «v» или «&lt;» (взгляд на север, восток, юг или запад); не больше 64 × 64 клеток, за краем карты — стены «#». engine пишет каждую карту в папку как ИМЯ.map, и --map у него повторяется.</source>
        <translation>scene, maze, engine: the maze&apos;s map, text: a line of the file is a row of squares from north to south, “#” a wall, a capital Latin letter from “A” to “Z” a wall of another face (whose listings --wall gives), “.” or a blank floor, one start square “^”, “&gt;”, “v” or “&lt;” (facing north, east, south or west); at most 64 × 64 squares, “#” walls beyond the map&apos;s edge. engine writes each map into the folder as NAME.map, and takes --map more than once.</translation>
    </message>
    <message>
        <source>scene, maze, engine: диагональный листинг (как sprites45.txt) для направлений ne, se, sw и nw.</source>
        <translation>scene, maze, engine: the diagonal listing (like sprites45.txt) for the facings ne, se, sw and nw.</translation>
    </message>
    <message>
        <source>scene, maze, engine: как вид ложится на кадр: replace — каждая запись заменяет свою клетку; or — записи контура вида (классы 128 и 192) накладываются по ИЛИ, и в частично закрытых клетках края стены видна дальняя стена, а класс 64 заменяет. По умолчанию replace.</source>
        <translation>scene, maze, engine: how a view meets the frame: replace — each entry replaces its cell; or — the entries of the view&apos;s outline (classes 128 and 192) are ORed in, so that the far wall shows through the partly covered cells at a wall&apos;s edge, and class 64 replaces. By default replace.</translation>
    </message>
    <message>
        <source>scene, maze, engine: что закрывает вид стены: outline — всё внутри контура его записей (выпуклой оболочки их клеток), так что ближняя стена прячет дальние за собой; entries — только клетки его записей, как игра, что рисует одни записи листинга от дальних к ближним. По умолчанию outline.</source>
        <translation>scene, maze, engine: what a wall&apos;s view hides: outline — everything inside the outline of its entries (the convex hull of their cells), so that a near wall hides the farther ones behind it; entries — only its entries&apos; cells, as a game that draws just the listing&apos;s entries far to near. outline by default.</translation>
    </message>
    <message>
        <source>engine: адрес, с которого игра загружает korvel_engine.bin (в его начале таблица входов); по умолчанию движок кончается там, где начинается буфер кадра, так что его код и таблицы при нём лежат выше 32767, где 48K их не замедляет.</source>
        <translation>engine: the address a game loads korvel_engine.bin at (the table of entries at its start); by default the engine ends where the frame buffer starts, so that its code and the tables next to it lie above 32767, where a 48K does not slow them down.</translation>
    </message>
    <message>
        <source>engine: адрес буфера кадра, кратный 256 (6912 байт, с атрибутами 7680); по умолчанию буфер занимает конец памяти до 65535.</source>
        <translation>engine: the frame buffer&apos;s address, a multiple of 256 (6912 bytes, 7680 with attributes); by default the buffer takes the end of memory up to 65535.</translation>
    </message>
    <message>
        <source>Параметр %1 относится к командам «%2», «%3» и «%4», а их в строке нет.</source>
        <translation>The option %1 belongs to the commands “%2”, “%3” and “%4”, none of which is on the line.</translation>
    </message>
    <message>
        <source>Движок от адреса %1 до %2: таблице входов %3 байт, таблицам кадров %4, коду %5, рабочим таблицам %6; буфер кадра, %7 байт, от адреса %8; ниже буфера от адреса %9 свободно %10 байт.</source>
        <translation>The engine from address %1 to %2: the table of entries takes %3 bytes, the frame tables %4, the code %5, the work tables %6; the frame buffer, %7 bytes, from address %8; below the buffer from address %9 there are %10 bytes free.</translation>
    </message>
    <message>
        <source>  %1  пишет в ФАЙЛ (%2, по расширению)
                 ленту или снимок 48K, в котором ходят по карте --map на Spectrum
                 с видами прямого набора ЛИСТИНГ (и диагонального --diagonal-set):
                 Q/7, A/6 — шаг вперёд и назад, O/5, P/8 — поворот, N — клетка
                 и направление; стены других граней — видами их листингов --wall;
                 --at, --facing, --edges, --mirror y</source>
        <translation>  %1  writes to FILE (%2, by the extension)
                 a 48K tape or snapshot in which one walks the map --map on a Spectrum
                 with the views of the straight set LISTING (and the diagonal --diagonal-set):
                 Q/7, A/6 — a step forward and back, O/5, P/8 — a turn, N — the square
                 and facing; the walls of other faces with the views of their listings --wall;
                 --at, --facing, --edges, --mirror y</translation>
    </message>
    <message>
        <source>  %1  пишет в ПАПКУ движок для игры: отрисовку кадра с таблицами
                 видов прямого набора ЛИСТИНГ (и диагонального --diagonal-set)
                 в korvel_engine.bin, его входы для ассемблера --syntax и для C
                 (korvel_engine.h, korvel_engine.c) и каждую карту --map;
                 стены других граней — видами их листингов --wall;
                 --origin, --buffer, --edges, --cover, --mirror y</source>
        <translation>  %1  writes to FOLDER an engine for a game: the frame renderer with the tables
                 of the views of the straight set LISTING (and the diagonal --diagonal-set)
                 in korvel_engine.bin, its entries for the assembler --syntax and for C
                 (korvel_engine.h, korvel_engine.c) and each map --map;
                 the walls of other faces with the views of their listings --wall;
                 --origin, --buffer, --edges, --cover, --mirror y</translation>
    </message>
    <message>
        <source>scene, maze, engine: БУКВА:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ] — листинги другой грани, стены которой стоят в карте на клетках с этой заглавной латинской буквой (A–Z): прямой и, для направлений ne, se, sw и nw, диагональный (в maze и engine с --diagonal-set он нужен); повторяется для каждой буквы. Их виды стоят на тех же уровнях и местах, что виды основных листингов, а --mirror y дорисовывает и этот прямой листинг.</source>
        <translation>scene, maze, engine: LETTER:STRAIGHT[:DIAGONAL] — the listings of another face, whose walls stand on the map&apos;s squares with this capital Latin letter (A–Z): the straight one and, for the facings ne, se, sw and nw, the diagonal one (needed by maze and engine with --diagonal-set); repeated for each letter. Their views stand at the same levels and positions as the main listings&apos; views, and --mirror y completes this straight listing too.</translation>
    </message>
    <message>
        <source>Параметр --wall %1: у грани нет диагонального листинга, а с --diagonal-set лабиринт рисует диагональные виды каждой грани: дайте его как --wall %1:ПРЯМОЙ:ДИАГОНАЛЬНЫЙ.</source>
        <translation>Option --wall %1: the face has no diagonal listing, and with --diagonal-set the maze draws the diagonal views of every face: give it as --wall %1:STRAIGHT:DIAGONAL.</translation>
    </message>
    <message>
        <source>Листинг «%1» с байтами атрибутов, а «%2» без них: лабиринт рисует виды одного набора всех граней одним кодом, и их листинги должны быть все с атрибутами или все без.</source>
        <translation>Listing “%1” has attribute bytes and “%2” has none: the maze draws the views of one set of every face with one code, so their listings must all have attributes or all have none.</translation>
    </message>
</context>
</TS>

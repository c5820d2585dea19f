"""The program played by ear: Orca on a virtual screen, keys through xdotool,
and every check made on what Orca said ("SPEECH OUTPUT:" of its debug log),
plus a walk of every window's accessibility tree for controls without a name.

    test_by_ear.py --program build/src/app/tiravo --draw-tool build/tests/access/a11y_draw [unittest args]

Exits 77 (skipped) when the screen reader's tools are not on the machine."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402
from a11y_session import Session  # noqa: E402

ARGS = None

# Ticket 100001: row r holds 1 + r, 21 + r, 41 + r, 61 + r, 81 + r.
# Ticket 100002: row r holds 11 + r, 31 + r, 51 + r, 71 + r, 84 + r.
SL_TICKETS = (
    "100001; 1 21 41 61 81 | 2 22 42 62 82 | 3 23 43 63 83 | 4 24 44 64 84 | 5 25 45 65 85 | 6 26 46 66 86\n"
    "100002; 11 31 51 71 84 | 12 32 52 72 85 | 13 33 53 73 86 | 14 34 54 74 87 | 15 35 55 75 88"
    " | 16 36 56 76 89\n")
VL_TICKETS = (
    "1000001; ВЛ-77; 16; 3; 7; 1 21 41 61 81 | 2 22 42 62 82 | 3 23 43 63 83 | 4 24 44 64 84"
    " | 5 25 45 65 85 | 6 26 46 66 86\n")
# Settings of a player who listens: no sounds of the program's own on the way.
SETTINGS = "[Zvuk]\nZvuk1=2\nZvuk2=2\nZvuk3=2\nZvuk4=2\n"


def draw_file(lottery, tickets, nomtir="354"):
    with tempfile.NamedTemporaryFile(suffix=".dat", delete=False) as f:
        path = f.name
    try:
        os.unlink(path)
        subprocess.run([ARGS.draw_tool, path, lottery, nomtir, "18.09.2005"], input=tickets.encode(),
                       check=True, timeout=60)
        with open(path, "rb") as f:
            return f.read()
    finally:
        if os.path.exists(path):
            os.unlink(path)


class ByEar(unittest.TestCase):
    draws = {}

    @classmethod
    def setUpClass(cls):
        cls.s = Session(ARGS.program, draws=cls.draws, settings=SETTINGS,
                        display=os.environ.get("TIRAVO_A11Y_DISPLAY"))

    @classmethod
    def tearDownClass(cls):
        cls.s.close()

    def number(self, n, expect):
        """Types n into the focused field, Enter; waits for the sentence."""
        m = self.s.mark()
        self.s.type(n)
        self.s.key("Return")
        return self.s.wait_announced(m, expect)

    def field(self):
        """To the button beside the number field and back: Orca names the field."""
        m = self.s.mark()
        self.s.key("Tab")
        self.s.wait_speech(m, r"Ввод", timeout=30)
        m = self.s.mark()
        self.s.key("shift+Tab")
        self.s.wait_speech(m, r"Введите номер", timeout=30)

    def assertNamed(self, where):
        unnamed = self.s.unnamed_controls()
        self.assertEqual(unnamed, [], "%s: controls without a name" % where)


class GameSuperloto(ByEar):
    draws = {}

    @classmethod
    def setUpClass(cls):
        cls.draws = {"SLoto.dat": draw_file("SL", SL_TICKETS)}
        super().setUpClass()

    def test_game_step_by_step(self):
        s = self.s
        m = s.mark()
        s.choose("Суперлото", "Тираж", "Игра")
        s.wait_announced(m, r"^Включён I тур: выигрывают билеты, в которых первой заполнится любая горизонтальная "
                            r"строка \(5 чисел\)\.$")
        self.field()
        self.assertNamed("the game page")
        self.number("50", r"^Число 50 — ни на одном билете\.$")
        self.number("1", r"^Число 1 — на 1 билете\.$")
        self.number("21", r"^Число 21 — на 1 билете\.$")
        self.number("41", r"^Число 41 — на 1 билете\.$")
        self.number("61", r"^Число 61 — на 1 билете; одного числа ждёт билет №100001: 81\.$")
        # The same number again: refused, with the reason.
        self.number("61", r"^Не принято: Число 61 уже выпало\.$")
        # The win: the sentence, then the winners' dialog read out with its default button.
        m = s.mark()
        self.number("81", r"^Число 81 — на 1 билете; Билет №100001 — I тур!$")
        s.wait_speech(m, r"100001", timeout=30)
        said = s.quiet_for(m, 1.5)
        self.assertTrue(any("OK" in t or "ОК" in t for t in said), said)
        self.assertNamed("the winners' dialog")
        m = s.mark()
        s.type("100")
        s.key("Return")
        s.wait_speech(m, r"Введите номер", timeout=30)
        # Undo from the history of moves: the last one chosen with the arrows, Delete.
        s.tab_to(r"История ходов")
        s.press("End")
        m = s.mark()
        s.key("Delete")
        s.wait_announced(m, r"^Ход 81 отменён, снят с 1 билета; выигрыш снят: Билет №100001 — I тур; "
                            r"одного числа ждёт билет №100001: 81\.$")
        # The second tour, by its button: the tour buttons are one group, the
        # arrows go from one to the next.
        s.tab_to(r"^I\b")
        s.tab_to(r"^II\b", key="Right", tries=2)
        m = s.mark()
        s.key("space")
        s.wait_announced(m, r"^Включён II тур: выигрывают билеты, в которых первой заполнится одна таблица")
        self.number("81", r"^Число 81 — на 1 билете")


class GameVashLoto(ByEar):
    @classmethod
    def setUpClass(cls):
        cls.draws = {"VLoto.dat": draw_file("VL", VL_TICKETS)}
        super().setUpClass()

    def test_game_by_ear(self):
        s = self.s
        m = s.mark()
        s.choose("Ваше лото", "Тираж", "Игра")
        s.wait_announced(m, r"^Включён I тур")
        self.field()
        self.number("3", r"^Число 3 — на 1 билете\.$")
        for n in ("1", "21", "41"):
            self.number(n, r"^Число %s — на 1 билете\.$" % n)
        self.number("61", r"^Число 61 — на 1 билете; одного числа ждёт билет №1000001: 81\.$")
        m = s.mark()
        self.number("81", r"^Число 81 — на 1 билете; Билет №1000001 — I тур!$")
        s.wait_announced(m, r"Выйгрышные билеты: Билет ВЛ-77 №1000001; кнопка по умолчанию OK")
        m = s.mark()
        s.key("Return")
        s.wait_speech(m, r"Введите номер", timeout=30)
        self.number("95", r"^Не принято: Числа 95 нет в лото: бочонки от 1 до 90\.$")


class EntryByEar(ByEar):
    @classmethod
    def setUpClass(cls):
        cls.draws = {"SLoto.dat": draw_file("SL", SL_TICKETS)}
        super().setUpClass()

    def test_ticket_typed_and_saved(self):
        s = self.s
        m = s.mark()
        s.choose("Суперлото", "Тираж", "Ввод билетов")
        s.wait_speech(m, r"Введите № билета", timeout=30)
        self.assertNamed("the entry page")
        m = s.mark()
        s.type("100003")
        s.key("Tab")
        s.wait_speech(m, r"Заполните числа билета", timeout=30)
        rows = [[3, 15, 27, 41, 52], [4, 18, 28, 42, 53], [5, 19, 29, 43, 54],
                [6, 10, 30, 44, 55], [7, 11, 31, 45, 56], [8, 12, 32, 46, 57]]
        for r, row in enumerate(rows, 1):
            for k, n in enumerate(row, 1):
                if k < 5:
                    expect = r"^%d — ряд %d, %d из 5\.$" % (n, r, k)
                elif r < 6:
                    expect = r"^%d — ряд %d заполнен; дальше ряд %d\.$" % (n, r, r + 1)
                else:
                    expect = r"^%d — ряд 6 заполнен; все 30 чисел введены, сохраните билет\.$" % n
                self.number(str(n), expect)
        self.number("90", r"^Все 30 чисел введены: сохраните билет\.$")
        m = s.mark()
        s.key("Tab")
        s.wait_speech(m, r"OK", timeout=30)
        m = s.mark()
        s.key("space")
        s.wait_announced(m, r"^Билет №100003 сохранён\.$")
        dump = subprocess.run([os.path.join(os.path.dirname(ARGS.program), "..", "..", "tools", "tiravo-dat"),
                               "dump", os.path.join(s.prog_dir, "SLoto.dat")], capture_output=True, text=True)
        if dump.returncode == 0:
            self.assertIn("nomer=100003", dump.stdout)


class EveryWindowNamed(ByEar):
    """Every window of the menus walked for controls without a name, and read
    out: its title, its text and its default button. The parts run in the
    order of their names, each leaving the title page as it found it, until
    the draw is stored in the archive (no question before a new draw then)
    and the game page is opened."""

    @classmethod
    def setUpClass(cls):
        cls.draws = {"SLoto.dat": draw_file("SL", SL_TICKETS)}
        super().setUpClass()

    def back_to_title(self, key="Escape"):
        m = self.s.mark()
        self.s.key(key)
        self.s.wait_speech(m, r"Tiravo 2005 v1\.1\.5\.1", timeout=30)

    def test_main_menu_and_dialogs(self):
        s = self.s
        self.assertNamed("the title page")
        for path, heard, summary in [
            (("?", "О программе"), r"О программе|Tiravo", None),
            (("?", "Проверить обновление"), r"Проверка наличия новой версии",
             r"^Проверка наличия новой версии; Ваша версия : 1\.1\.5\.1; Версия на сервере : \?\.\?\.\?\.\?\.?$"),
            (("Сервис", "Параметры программы"), r"Параметры", None),
            (("Сервис", "Генератор билетов"), r"Генератор", None),
            (("Сервис", "Статистика тиражей"), r"Статистика|архив", None),
            (("Сервис", "Импорт билетов", "Суперлото - из файла"), r"Импорт билетов",
             r"^Импорт билетов; кнопка по умолчанию Открыть\.?$"),
            (("Сервис", "Экспорт билетов", "Суперлото"), r"Экспорт билетов",
             r"^Экспорт билетов; кнопка по умолчанию Сохранить\.?$"),
        ]:
            with self.subTest(window=path[-1]):
                m = s.choose(*path)  # the menu item says the window's name too
                try:
                    s.wait_speech(m, heard, timeout=30)
                    if summary:
                        # Said once the window has settled: a file dialog
                        # floods the reader while it lists its folder.
                        s.wait_announced(m, summary)
                    s.quiet_for(m, 1.0)
                    self.assertNamed(path[-1])
                finally:
                    self.back_to_title()

    def test_message_box_read_out(self):
        """A message box: Orca reads its text and its button; behind it the
        new draw's dialog, left with Escape: nothing is deleted."""
        s = self.s
        m = s.choose("Суперлото", "Новый")  # a draw with tickets is there: the question first
        try:
            s.wait_speech(m, r"ВНИМАНИЕ !", timeout=30)
            s.wait_announced(m, r"^Тираж 354 от 18\.09\.2005: 2 билета\. При вводе нового тиража он будет удален\. "
                                r"Сохранить его в архив\?; кнопка по умолчанию Отмена")
            self.assertNamed("the message box")
            s.tab_to(r"^Не сохранять")
            m = s.mark()
            s.key("space")
            s.wait_announced(m, r"^Ввод нового тиража; кнопка по умолчанию OK\.?$")
            s.wait_speech(m, r"№ тиража", timeout=30)
            self.assertNamed("the new draw's dialog")
            s.tab_to(r"^Дата проведения")
        finally:
            self.back_to_title()
        dump = self.dump()
        if dump is not None:
            self.assertIn("nomer=100002", dump)

    def test_stored_draw_in_archive(self):
        s = self.s
        m = s.choose("Суперлото", "Тираж", "Сохранить")
        s.wait_announced(m, r"^Желаете сохранить данные 354-го тиража; кнопка по умолчанию OK\.?$")
        self.back_to_title("Return")
        m = s.choose("Сервис", "Архив тиражей")
        try:
            s.wait_speech(m, r"Сохраненные тиражи", timeout=30)
            s.wait_announced(m, r"^Архив тиражей\.?$")
            self.assertNamed("the archive")
        finally:
            self.back_to_title()

    def test_the_game_pages_results_check(self):
        """The game page's check by the published numbers, before any move."""
        s = self.s
        m = s.choose("Суперлото", "Тираж", "Игра")
        s.wait_announced(m, r"^Включён I тур")
        s.wait_speech(m, r"Введите номер", timeout=30)
        # Reached by Tab like every control (a click leaves the focus in the field).
        s.tab_to(r"^Проверить по результатам тиража")
        m = s.mark()
        s.key("space")
        try:
            s.wait_announced(m, r"^Проверить по результатам тиража; кнопка по умолчанию Проверить\.?$")
            s.wait_speech(m, r"Выпавшие числа по турам", timeout=30)
            self.assertNamed("the published results' dialog")
        finally:
            m = s.mark()
            s.key("Escape")
            s.wait_speech(m, r"Введите номер", timeout=30)

    def dump(self):
        tool = os.path.join(os.path.dirname(ARGS.program), "..", "..", "tools", "tiravo-dat")
        out = subprocess.run([tool, "dump", os.path.join(self.s.prog_dir, "SLoto.dat")], capture_output=True,
                             text=True)
        return out.stdout if out.returncode == 0 else None


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--draw-tool", required=True)
    ARGS, rest = parser.parse_known_args()
    try:
        a11y_session.need("Xvfb", "openbox", "dbus-launch", "orca", "speech-dispatcher", "xdotool")
    except a11y_session.Skip as e:
        print("skipped:", e)
        return 77
    result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())

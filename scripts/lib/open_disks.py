"""What the open disks of a build hold, as halvorn-disk info reports it."""
import re
import subprocess

GAMES = (0, 1, 2)


def disk(build, game):
    """The open disk image of a game in a build folder."""
    return f"{build}/opendisk/game{game}.atr"


def scenarios(build, game):
    """(scenario number, variant count) of each scenario of a game's open disk; the numbers
    are the screen's and halvorn-sim's, from 1 (halvorn-disk info counts from 0)."""
    info = subprocess.run([f"{build}/bin/halvorn-disk", "info", disk(build, game)],
                          check=True, capture_output=True, text=True).stdout
    found = []
    for line in info.splitlines():
        match = re.match(r"scenario (\d+) \S+: ok, (\d+) variants", line)
        if match:
            found.append((int(match.group(1)) + 1, int(match.group(2))))
    return found

#!/usr/bin/env python3
"""Makes the art and sound under assets/. Usage: scripts/art/make.py [cards|tables|...]..."""

import importlib
import sys

sys.dont_write_bytecode = True

for name in sys.argv[1:] or ("cards", "tables", "pieces", "icons", "things", "sounds", "chat", "emblems",
                             "profiles", "tutorials", "gifts", "piggy", "beanstalk", "leagues",
                             "dig", "words", "tickets", "season_pass", "divisions", "fat_race",
                             "super_mission", "team_war", "adventure", "tombola", "food_truck"):
    importlib.import_module(name).make()

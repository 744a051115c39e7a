"""The newcity mode's levels: what each shows, and how it is laid out (see pieces.py)."""
from pieces import table_entry

LEVELS = {}
level = lambda i, shows, eye=8.0: table_entry(LEVELS, i, shows, eye)  # noqa: E731

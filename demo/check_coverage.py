#!/usr/bin/env python3
"""Checks that the demo collection has something to show on every day of the year.

Usage: check_coverage.py [ArtistPerson.csv]

Lists the days on which no row has a birth/formation or death/disbandment date, and the
stretches of seven days in a row without any birth or formation date (the forthcoming
birthdays of such a week would be empty). Exits 1 when it finds any.
"""
import csv
import datetime
import os
import sys


def month_day(text):
    text = text or ''
    if len(text) != 8 or not text.isdigit():
        return None
    md = text[4:8]
    try:
        datetime.date(2000, int(md[:2]), int(md[2:]))  # 2000 is a leap year: 0229 is a day
    except ValueError:
        return None
    return md


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, 'data', 'ArtistPerson.csv')
    with open(path, encoding='utf-8', newline='') as f:
        reader = csv.reader(f)
        header = [h.split(':')[0] for h in next(reader)]
        rows = [dict(zip(header, r)) for r in reader]

    days = [datetime.date(2000, 1, 1) + datetime.timedelta(n) for n in range(366)]
    keys = [d.strftime('%m%d') for d in days]
    any_date = {k: 0 for k in keys}
    births = {k: 0 for k in keys}
    for r in rows:
        for col in ('Date1', 'Date2'):
            md = month_day(r.get(col))
            if md:
                any_date[md] += 1
                if col == 'Date1':
                    births[md] += 1

    empty = [k for k in keys if any_date[k] == 0]
    # Forthcoming weeks, in a common year (no 29 February) and going round the year end.
    common = [k for k in keys if k != '0229']
    empty_weeks = [common[i] for i in range(len(common))
                   if all(births[common[(i + j) % len(common)]] == 0 for j in range(7))]

    print(f'{len(rows)} rows; {366 - len(empty)} of 366 days have a date; '
          f'fewest dates on one day: {min(any_date.values())}, '
          f'days without a birth or formation: {sum(1 for k in keys if births[k] == 0)}')
    if empty:
        print('Days without any date:', ' '.join(empty))
    if empty_weeks:
        print('Weeks without a birth or formation, starting on:', ' '.join(empty_weeks))
    return 1 if empty or empty_weeks else 0


if __name__ == '__main__':
    sys.exit(main())

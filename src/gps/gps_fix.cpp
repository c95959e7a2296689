// GPS fix: filled in next.

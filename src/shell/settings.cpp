// Settings: filled in next.

// The headless backend: tests and the replay runner.

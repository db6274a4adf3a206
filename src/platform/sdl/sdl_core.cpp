// The SDL backend: the real game.

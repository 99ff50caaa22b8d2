// Anchor of the windows library; the windows live in the subsystem folders.

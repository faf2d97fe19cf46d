// Keeps a shared library with no module sources of its own buildable.

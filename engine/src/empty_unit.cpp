// Placeholder unit so that an empty subsystem still makes a library.

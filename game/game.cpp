// The game library; its subsystems add their sources beside this file.

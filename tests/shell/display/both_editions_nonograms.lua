-- Paper Nonograms runs although Jade Mahjong is running, and says so with its own exit code.
orx.wait_frames(30)
orx.quit(5)

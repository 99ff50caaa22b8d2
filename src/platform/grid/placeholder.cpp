// The grid widget lands here.

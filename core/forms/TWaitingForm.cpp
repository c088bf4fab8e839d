// The progress window comes here.

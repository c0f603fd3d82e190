stub

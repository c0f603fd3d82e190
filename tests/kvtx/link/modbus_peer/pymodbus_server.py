# A MODBUS RTU slave from pymodbus for the peer test: address 1, holding registers 0-599
# holding their own number's low byte, 9600 bit/s without parity on the given terminal.
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server import StartSerialServer
from pymodbus.transaction import ModbusRtuFramer

block = ModbusSequentialDataBlock(0, [i & 0xFF for i in range(600)])
context = ModbusServerContext(slaves={1: ModbusSlaveContext(hr=block, zero_mode=True)}, single=False)
print("ready", flush=True)
StartSerialServer(context=context, framer=ModbusRtuFramer, port=sys.argv[1], baudrate=9600,
                  bytesize=8, parity="N", stopbits=1)
